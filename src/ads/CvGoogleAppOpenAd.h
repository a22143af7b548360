#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/FieldBuilder.h"
#include "sdk/adnetwork/AppOpenAd.h"
#include "src/ads/CvLocalClock.h"

// The app-open unit: one ad loaded when the network is ready and shown as soon as it has loaded.
class CvGoogleAppOpenAd : public std::enable_shared_from_this<CvGoogleAppOpenAd> {
public:
    std::string adUnitId = "ca-app-pub-3940256099942544/3419835294";

    static void Describe(Engine::FieldBuilder<CvGoogleAppOpenAd>& f) {
        f.Field("adUnitId", &CvGoogleAppOpenAd::adUnitId);
    }

    // Loaded, showable, and less than four hours old on the local clock.
    bool IsAdAvailable() const;

    void LoadAd(bool show = false);
    void ShowAppOpenAd();

private:
    void OnLoaded(std::shared_ptr<LocalAds::AppOpenAd> ad, std::optional<LocalAds::AdError> error, bool show);
    void RegisterEventHandlers(LocalAds::AppOpenAd& ad);

    std::shared_ptr<LocalAds::AppOpenAd> _appOpenAd;
    CvLocalClock::TimePoint _expireTime = CvLocalClock::TimePoint::min();
};
