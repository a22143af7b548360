#include "sdk/adnetwork/AdOverlayView.h"

#include <algorithm>
#include <utility>

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "sdk/adnetwork/AdNetworkSystem.h"
#include "sdk/adnetwork/AdOverlay.h"
#include "sdk/adnetwork/AdWidgets.h"

namespace LocalAds {

using namespace Engine;

void AdOverlayView::Build() {
    GameObject* canvasObject = GameObject::Create("LocalAdsOverlay");
    DontDestroyOnLoad(canvasObject);
    canvasObject->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    _scaler = canvasObject->AddComponent<CanvasScaler>();
    _scaler->uiScaleMode = CanvasScaleMode::ConstantPixelSize;
    _canvas = canvasObject;
    // Banners first, so that a full-screen ad draws over them.
    _bannerLayer = AdWidgets::Fill(*canvasObject, "Banners");
    _banners.clear();
    _shown.reset();
    _fullScreen.Build(*canvasObject);
}

void AdOverlayView::Sync() {
    // Read into the spare picture, whose storage serves again every frame.
    Picture& picture = _next;
    AdOverlay::Read(picture.overlay);
    picture.screenWidth = Screen::Width();
    picture.screenHeight = Screen::Height();
    picture.countdownSeconds = 0;
    const AdOverlay& overlay = picture.overlay;
    if (!_canvas) {
        if (!overlay.visible && overlay.banners.empty()) return;
        Build();
    }
    // The countdown's length fills the ring, which shows only with a full-screen ad.
    if (const AdNetworkSystem* network = overlay.visible ? AdNetworkSystem::Find() : nullptr)
        picture.countdownSeconds = network->Settings().countdownSeconds;
    if (_shown == picture) return;
    // 1080 canvas units across the short side of the screen.
    const float scale = static_cast<float>(std::max(1, std::min(Screen::Width(), Screen::Height()))) / 1080;
    _scaler->scaleFactor = scale;

    while (_banners.size() < overlay.banners.size()) _banners.push_back(AdBannerStrip::Build(*_bannerLayer));
    for (size_t i = 0; i < _banners.size(); ++i) {
        if (i < overlay.banners.size()) {
            _banners[i].Show(overlay.banners[i], scale);
        } else {
            _banners[i].Hide();
        }
    }
    _fullScreen.Sync(overlay, scale);
    if (_shown) {
        std::swap(*_shown, picture);
    } else {
        _shown = picture;
    }
}

}  // namespace LocalAds
