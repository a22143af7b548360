/*
 * Turns the network's current state into a snapshot for drawing, and routes taps and close presses
 * back to the ad or banner they hit. The system is looked up afresh in each call, and without one
 * the snapshot stays empty and taps are refused. Drawing and hit testing share the same close
 * button rectangle, so what the player sees is what reacts.
 */
#include "sdk/adnetwork/AdOverlay.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Screen.h"
#include "sdk/adnetwork/AdNetworkSystem.h"
#include "sdk/adnetwork/BannerView.h"
#include "sdk/adnetwork/FullScreenAd.h"

namespace LocalAds {

namespace {

// Takes 12% of the screen's short side, but at least 32 pixels. On 1080x1920 the size is 129.6 and
// the margin 38.88, so x is 911.52; a 240 pixel side would give 28.8 and is raised to 32.
AdRect CloseButtonRect() {
    const float screenW = static_cast<float>(Engine::Screen::Width());
    const float screenH = static_cast<float>(Engine::Screen::Height());
    const float size = std::max(32.0f, 0.12f * std::min(screenW, screenH));
    const float margin = 0.3f * size;
    return {screenW - margin - size, margin, size, size};
}

}  // namespace

AdOverlay AdOverlay::Current() {
    AdOverlay overlay;
    Read(overlay);
    return overlay;
}

void AdOverlay::Read(AdOverlay& overlay) {
    // The vector is moved out before the reset and back after it, so its capacity survives while
    // the other fields return to their defaults.
    std::vector<AdRect> banners = std::move(overlay.banners);
    banners.clear();
    overlay = AdOverlay{};
    overlay.banners = std::move(banners);
    AdNetworkSystem* system = AdNetworkSystem::Find();
    if (!system) return;
    if (const auto& ad = system->Showing()) {
        overlay.visible = true;
        overlay.kind = ad->Format();
        overlay.title = "Test ad";
        overlay.secondsLeft = static_cast<float>(ad->SecondsLeft());
        overlay.closeButton = CloseButtonRect();
    }
    for (const auto& banner : system->AllBanners()) {
        if (banner->IsDrawn()) overlay.banners.push_back(banner->PixelRect());
    }
}

bool AdOverlay::PressClose() {
    AdNetworkSystem* system = AdNetworkSystem::Find();
    // This reference keeps the ad alive while closing it clears the system's slot.
    std::shared_ptr<FullScreenAd> ad = system ? system->Showing() : nullptr;
    if (!ad) return false;
    ad->PressClose();
    return true;
}

bool AdOverlay::TapAt(float x, float y) {
    AdNetworkSystem* system = AdNetworkSystem::Find();
    if (!system) return false;
    if (std::shared_ptr<FullScreenAd> ad = system->Showing()) {
        if (CloseButtonRect().Contains(x, y)) {
            ad->PressClose();
        } else {
            ad->Click();
        }
        return true;
    }
    // The newest banner lies on top.
    std::vector<std::shared_ptr<BannerView>> banners = system->Banners();
    // Walks from newest to oldest, so where banners overlap the one on top takes the tap.
    for (auto it = banners.rbegin(); it != banners.rend(); ++it) {
        if ((*it)->IsDrawn() && (*it)->PixelRect().Contains(x, y)) {
            (*it)->Click();
            return true;
        }
    }
    return false;
}

}  // namespace LocalAds
