#include "src/screens/BannerClearance.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "sdk/adnetwork/AdOverlay.h"

using namespace Engine;

void BannerClearance::Update() {
    auto* rect = GetGameObject().GetComponent<RectTransform>();
    const Canvas* canvas = GetGameObject().GetComponentInParent<Canvas>();
    const float scale = canvas ? canvas->ScaleFactor() : 0.0f;
    if (!rect || scale <= 0) return;
    const UiRect placed = rect->ScreenRect();
    // Where the widget's bottom would be without the lift, in pixels from the bottom.
    const float bottom = placed.min.y - _lift * scale;
    float bannerTop = 0;
    const float screenHeight = static_cast<float>(Screen::Height());
    for (const LocalAds::AdRect& banner : LocalAds::AdOverlay::Current().banners) {
        const bool across = banner.x < placed.max.x && banner.x + banner.width > placed.min.x;
        // A banner in the lower half of the screen; banner rectangles count y down from the top.
        if (across && banner.y + banner.height / 2 > screenHeight / 2)
            bannerTop = std::max(bannerTop, screenHeight - banner.y);
    }
    const float lift = bannerTop > 0 ? std::max(0.0f, (bannerTop - bottom) / scale + margin) : 0.0f;
    if (lift == _lift) return;
    rect->anchoredPosition.y += lift - _lift;
    _lift = lift;
}
