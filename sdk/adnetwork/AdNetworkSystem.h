#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/System.h"
#include "sdk/adnetwork/AdError.h"
#include "sdk/adnetwork/AdFormat.h"
#include "sdk/adnetwork/AdNetworkSettings.h"
#include "sdk/adnetwork/AdRequest.h"
#include "sdk/adnetwork/ResponseInfo.h"

namespace Engine {
class World;
}

namespace LocalAds {

class BannerView;
class FullScreenAd;

// The network's side of the frame: every SDK callback is queued here and delivered on the main thread
// at the start of a frame, on the unscaled real clock (ads keep loading while the game is paused).
// Made on first use in a world.
class AdNetworkSystem final : public Engine::System {
public:
    explicit AdNetworkSystem(Engine::World& world);

    static AdNetworkSystem& Get();
    // Null when the current world has not used the network.
    static AdNetworkSystem* Find();

    int Order() const override { return -50; }
    void BeginFrame() override;

    const AdNetworkSettings& Settings() const { return _settings; }
    void ReloadSettings();
    double Now() const;

    // Delivers `event` at the first frame start at least `delaySeconds` from now, in posting order.
    void Post(double delaySeconds, std::function<void()> event);

    using LoadResult = std::function<void(std::optional<AdError>, ResponseInfo)>;
    // Decides the outcome of a load now (settings, fill rate) and reports it after the latency.
    void RequestLoad(AdFormat format, const std::string& adUnitId, const AdRequest& request, LoadResult done);
    const std::vector<AdLoadRecord>& LoadRequests() const { return _loadRequests; }

    const std::shared_ptr<FullScreenAd>& Showing() const { return _showing; }
    void SetShowing(std::shared_ptr<FullScreenAd> ad) { _showing = std::move(ad); }

    void AddBanner(const std::shared_ptr<BannerView>& banner);
    // The banners that are not destroyed, oldest first.
    std::vector<std::shared_ptr<BannerView>> Banners() const;
    // Every banner made, destroyed ones too, oldest first: read several times a frame without a copy.
    const std::vector<std::shared_ptr<BannerView>>& AllBanners() const { return _banners; }

private:
    struct Pending {
        double due;
        uint64_t order;
        std::function<void()> event;
    };

    Engine::World& _world;
    AdNetworkSettings _settings;
    std::mt19937 _random;
    std::vector<Pending> _pending;
    uint64_t _nextOrder = 0;
    int _responses = 0;
    std::vector<AdLoadRecord> _loadRequests;
    std::shared_ptr<FullScreenAd> _showing;
    std::vector<std::shared_ptr<BannerView>> _banners;
};

}  // namespace LocalAds
