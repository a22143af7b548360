#pragma once

#include <algorithm>
#include <fstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "sdk/adnetwork/AdNetworkSystem.h"
#include "src/ads/CvGoogleAds.h"
#include "tests/support/WorldFixture.h"

// The ad network stand-in on the shared set-up, and a manager made in code.
class AdsFixture : public WorldFixture {
protected:
    // Before the first frame: the stand-in reads them when it starts.
    void WriteSettings(const std::string& json) { std::ofstream(DataPath() / "adnetwork.json") << json; }

    // Initialisation starts in the next frame; loads are done 0.2 s + 0.5 s after that.
    CvGoogleAds* MakeManager(bool hasAppOpenAd = false) {
        auto* manager = Engine::GameObject::Create("Ads")->AddComponent<CvGoogleAds>();
        manager->hasApOpenAd = hasAppOpenAd;
        return manager;
    }
    void RunUntilLoaded() { runner->RunSeconds(0.8f); }

    int LoadRequests(LocalAds::AdFormat format) {
        const auto& requests = world->GetSystem<LocalAds::AdNetworkSystem>().LoadRequests();
        return static_cast<int>(std::count_if(requests.begin(), requests.end(),
                                              [format](const auto& r) { return r.format == format; }));
    }
    int Lines(const std::string& text) { return log.Count(text); }
    bool HasLineStartingWith(const std::string& prefix) {
        for (const std::string& line : log.Texts()) {
            if (line.rfind(prefix, 0) == 0) return true;
        }
        return false;
    }

    Engine::LogCapture log;
};
