/*
 * Creates banners, loads them through the network system and works out where they lie in pixels.
 * Creation registers the view with the system, whose overlay later asks it for its rectangle and
 * hands it clicks. Load results and clicks arrive through callbacks given to the system, and these
 * check for destruction before raising events.
 */
#include "sdk/adnetwork/BannerView.h"

#include "engine/core/Screen.h"
#include "sdk/adnetwork/AdNetworkSystem.h"

namespace LocalAds {

// Takes ownership of the raw pointer. The shared pointer must exist before LoadAd or Click, which
// obtain references from the view itself.
std::shared_ptr<BannerView> BannerView::Register(BannerView* view) {
    std::shared_ptr<BannerView> shared(view);
    AdNetworkSystem::Get().AddBanner(shared);
    return shared;
}

std::shared_ptr<BannerView> BannerView::Create(std::string adUnitId, AdSize size, AdPosition position) {
    auto* view = new BannerView(std::move(adUnitId), size);
    view->_position = position;
    return Register(view);
}

std::shared_ptr<BannerView> BannerView::Create(std::string adUnitId, AdSize size, int x, int y) {
    auto* view = new BannerView(std::move(adUnitId), size);
    view->_x = x;
    view->_y = y;
    return Register(view);
}

void BannerView::SetPosition(AdPosition position) {
    _position = position;
}

void BannerView::SetPosition(int x, int y) {
    // Without a standard position PixelRect falls back to x/y.
    _position.reset();
    _x = x;
    _y = y;
}

void BannerView::LoadAd(const AdRequest& request) {
    AdNetworkSystem& system = AdNetworkSystem::Get();
    // A pending load doesn't keep the view alive; if it is gone by then, the result is dropped.
    std::weak_ptr<BannerView> weak = weak_from_this();
    // Read when the load is requested, so later settings changes don't alter this load's paid
    // value.
    AdValue value{system.Settings().paidValueMicros, system.Settings().currencyCode};
    system.RequestLoad(AdFormat::Banner, _adUnitId, request,
                       [weak, value](std::optional<AdError> error, ResponseInfo info) {
                           std::shared_ptr<BannerView> self = weak.lock();
                           if (!self || self->_destroyed) return;
                           if (error) {
                               // The response of an earlier successful load stays, so a banner
                               // already on screen remains there.
                               self->OnBannerAdLoadFailed.Raise(*error);
                               return;
                           }
                           // Set before the loaded event, so that handlers already find the banner
                           // loaded.
                           self->_responseInfo = info;
                           self->OnBannerAdLoaded.Raise();
                           // A handler of the loaded event may have destroyed the view, which then
                           // gets no impression or paid event.
                           if (self->_destroyed) return;
                           self->OnAdImpressionRecorded.Raise();
                           self->OnAdPaid.Raise(value);
                       });
}

void BannerView::Click() {
    // The callback owns a reference until it runs, and looks at the flag then, so destroying the
    // view after the tap still silences the click.
    AdNetworkSystem::Get().Post(0, [self = shared_from_this()] {
        if (!self->_destroyed) self->OnAdClicked.Raise();
    });
}

AdRect BannerView::PixelRect() const {
    // Points are 1/160 inch, as on phones.
    const float scale = Engine::Screen::Dpi() / 160.0f;
    // At 320 dpi the scale is 2, so a 320x50 banner covers 640x100 pixels; centred on a screen
    // 1080 wide it starts at x 220.
    const float w = static_cast<float>(_size.Width) * scale;
    const float h = static_cast<float>(_size.Height) * scale;
    const float screenW = static_cast<float>(Engine::Screen::Width());
    const float screenH = static_cast<float>(Engine::Screen::Height());
    if (!_position) return {static_cast<float>(_x) * scale, static_cast<float>(_y) * scale, w, h};
    const float left = 0, centreX = (screenW - w) / 2, right = screenW - w;
    const float top = 0, centreY = (screenH - h) / 2, bottom = screenH - h;
    switch (*_position) {
        case AdPosition::Top:
            return {centreX, top, w, h};
        case AdPosition::Bottom:
            return {centreX, bottom, w, h};
        case AdPosition::TopLeft:
            return {left, top, w, h};
        case AdPosition::TopRight:
            return {right, top, w, h};
        case AdPosition::BottomLeft:
            return {left, bottom, w, h};
        case AdPosition::BottomRight:
            return {right, bottom, w, h};
        case AdPosition::Center:
            return {centreX, centreY, w, h};
    }
    // A position outside the enumerators lands at the bottom centre.
    return {centreX, bottom, w, h};
}

}  // namespace LocalAds
