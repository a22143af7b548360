/*
 * Keeps a widget above the banners that overlap it horizontally. Update polls the overlay a few
 * times a second, or at once after a resize, and calls Fit when the banners or the canvas scale
 * have changed. Fit works in pixels and stores the resulting lift in canvas units.
 */
#include "src/screens/BannerClearance.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "sdk/adnetwork/AdOverlay.h"

using namespace Engine;

namespace {

constexpr double LookSeconds = 0.25;

}  // namespace

void BannerClearance::Start() {
    _rect = GetGameObject().GetComponent<RectTransform>();
    _canvas = GetGameObject().GetComponentInParent<Canvas>();
}

void BannerClearance::Update() {
    if (!_rect || !_canvas) return;
    const bool resized = Screen::Width() != _fittedWidth || Screen::Height() != _fittedHeight;
    if (!resized && Time::UnscaledNow() < _nextLook) return;
    _nextLook = Time::UnscaledNow() + LookSeconds;
    _fittedWidth = Screen::Width();
    _fittedHeight = Screen::Height();
    const float scale = _canvas->ScaleFactor();
    std::vector<LocalAds::AdRect> banners = LocalAds::AdOverlay::Current().banners;
    if (scale == _fittedScale && banners == _fittedBanners) return;
    // Fit divides by the scale, so a canvas without a positive one is left alone.
    if (scale > 0) Fit(banners, scale);
    _fittedScale = scale;
    _fittedBanners = std::move(banners);
}

void BannerClearance::Fit(const std::vector<LocalAds::AdRect>& banners, float scale) {
    const UiRect placed = _rect->ScreenRect();
    // Where the widget's bottom would be without the lift, in pixels from the bottom.
    const float bottom = placed.min.y - _lift * scale;
    const float screenHeight = static_cast<float>(Screen::Height());
    float bannerTop = 0;
    for (const LocalAds::AdRect& banner : banners) {
        const bool across = banner.x < placed.max.x && banner.x + banner.width > placed.min.x;
        // A banner in the lower half of the screen; banner rectangles count y down from the top.
        if (across && banner.y + banner.height / 2 > screenHeight / 2)
            bannerTop = std::max(bannerTop, screenHeight - banner.y);
    }
    // With a scale of 2, a margin of 16, a banner top at 100 pixels and an unlifted bottom at 20,
    // the lift is 80 / 2 + 16 = 56.
    const float lift = bannerTop > 0 ? std::max(0.0f, (bannerTop - bottom) / scale + margin) : 0.0f;
    // Adding just the difference keeps moves made by other code, and brings the widget back down
    // when the banner goes.
    _rect->anchoredPosition.y += lift - _lift;
    _lift = lift;
}
