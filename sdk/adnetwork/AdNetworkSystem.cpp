/*
 * Plays an ad network on a queue of timed events. RequestLoad settles the outcome and hands the
 * callback to Post; BeginFrame runs the events that are due, then ticks the ad on screen and drops
 * destroyed banners. Even a delay of zero passes through the queue, so a callback does not run
 * inside the call that asked for it.
 */
#include "sdk/adnetwork/AdNetworkSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "sdk/adnetwork/AdOverlayView.h"
#include "sdk/adnetwork/BannerView.h"
#include "sdk/adnetwork/FullScreenAd.h"

namespace LocalAds {

// The generator is seeded from _settings, so _settings must stay declared before _random.
AdNetworkSystem::AdNetworkSystem(Engine::World& world)
    : _world(world), _settings(AdNetworkSettings::Load()), _random(_settings.seed) {}

AdNetworkSystem& AdNetworkSystem::Get() {
    return Engine::World::Current().GetSystem<AdNetworkSystem>();
}

AdNetworkSystem* AdNetworkSystem::Find() {
    return Engine::World::Exists() ? Engine::World::Current().FindSystem<AdNetworkSystem>() : nullptr;
}

void AdNetworkSystem::ReloadSettings() {
    _settings = AdNetworkSettings::Load();
    // Restarts the random sequence, so the same seed repeats the same fill decisions.
    _random.seed(_settings.seed);
}

double AdNetworkSystem::Now() const {
    return _world.GetClock().realtime;
}

void AdNetworkSystem::Post(double delaySeconds, std::function<void()> event) {
    _pending.push_back({Now() + delaySeconds, _nextOrder++, std::move(event)});
}

void AdNetworkSystem::BeginFrame() {
    // The overlay's drawing comes with the network, so that the game only has to use the SDK.
    _world.GetSystem<AdOverlayView>();
    const double now = Now();
    // Events posted while these run wait for the next frame.
    std::vector<Pending> due;
    // Events not yet due stay in front, the rest move to `due` before any runs, because an event
    // may call Post and grow _pending. The small tolerance absorbs rounding in the summed times.
    auto split = std::stable_partition(_pending.begin(), _pending.end(),
                                       [now](const Pending& p) { return p.due > now + 1e-9; });
    std::move(split, _pending.end(), std::back_inserter(due));
    _pending.erase(split, _pending.end());
    // Earlier times go first; equal times fall back to posting order.
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (Pending& p : due) p.event();

    // The local copy keeps the ad alive during Tick, even if _showing is replaced meanwhile.
    if (std::shared_ptr<FullScreenAd> showing = _showing) showing->Tick(now);
    std::erase_if(_banners, [](const auto& banner) { return banner->IsDestroyed(); });
}

void AdNetworkSystem::RequestLoad(AdFormat format, const std::string& adUnitId, const AdRequest& request,
                                  LoadResult done) {
    // Recorded before the outcome is known, so failed requests are listed too.
    _loadRequests.push_back({format, adUnitId, request.Keywords});
    std::optional<AdError> error;
    if (adUnitId.empty()) {
        error = AdError{1, "Invalid request: the ad unit id is empty."};
    } else if (_settings.failToLoad) {
        error = AdError{2, "Network error."};
    } else if (std::uniform_real_distribution<double>(0, 1)(_random) >= _settings.fillRate) {
        error = AdError{3, "No fill."};
    }
    ResponseInfo info;
    if (!error) {
        // The map is sorted, so this is the first name in alphabetical order, ready or not.
        std::string adapter =
            _settings.adapters.empty() ? "LocalAdsAdapter" : _settings.adapters.begin()->first;
        info = ResponseInfo{"localads-" + std::to_string(++_responses), adUnitId, adapter};
    }
    // The outcome is captured by value; reloading settings during the wait does not change it.
    Post(_settings.latencySeconds, [done = std::move(done), error, info] { done(error, info); });
}

void AdNetworkSystem::AddBanner(const std::shared_ptr<BannerView>& banner) {
    _banners.push_back(banner);
}

// Destroyed banners remain in the list until the next BeginFrame, hence the filter.
std::vector<std::shared_ptr<BannerView>> AdNetworkSystem::Banners() const {
    std::vector<std::shared_ptr<BannerView>> live;
    for (const auto& banner : _banners) {
        if (!banner->IsDestroyed()) live.push_back(banner);
    }
    return live;
}

}  // namespace LocalAds
