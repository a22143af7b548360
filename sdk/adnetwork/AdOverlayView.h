#pragma once

#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/System.h"
#include "sdk/adnetwork/AdBannerStrip.h"
#include "sdk/adnetwork/AdFullScreenView.h"

namespace Engine {
class CanvasScaler;
class World;
}  // namespace Engine

namespace LocalAds {

// Draws what the network has on screen with interface widgets, on a canvas above every other
// that survives scene loads. Made by the network's frame pump; the canvas is made the first time
// there is something to show.
class AdOverlayView final : public Engine::System {
public:
    // Above any canvas of the game.
    static constexpr int kSortingOrder = 32767;

    explicit AdOverlayView(Engine::World&) {}

    // After the pump ticked the ad (-50) and before the interface takes the frame's touches (200).
    int Order() const override { return 150; }
    void BeginFrame() override { Sync(); }
    // Again after the frame steps, so that an ad shown during the frame draws in it.
    void AfterUpdate() override { Sync(); }

    // Null until the network first had something to show.
    Engine::GameObject* CanvasObject() const { return _canvas.Get(); }

private:
    // All that the widgets show depends on.
    struct Picture {
        AdOverlay overlay;
        int screenWidth = 0;
        int screenHeight = 0;
        double countdownSeconds = 0;
        bool operator==(const Picture&) const = default;
    };

    void Build();
    void Sync();

    Engine::Ref<Engine::GameObject> _canvas;
    Engine::Ref<Engine::CanvasScaler> _scaler;
    Engine::Ref<Engine::GameObject> _bannerLayer;
    AdFullScreenView _fullScreen;
    std::vector<AdBannerStrip> _banners;
    // What the widgets were last set to: most frames show the same, and leave them as they are.
    std::optional<Picture> _shown;
    Picture _next;
};

}  // namespace LocalAds
