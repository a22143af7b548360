/*
 * Picks width or height scaling from the screen's aspect ratio and writes it to the enabled canvas
 * scalers. Awake fits once; Update then walks the world again only when the weight differs from
 * the one last applied.
 */
#include "src/device/ScreenResolutionHandler.h"

#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/ui/CanvasScaler.h"

using namespace Engine;

// A height of zero or less counts as aspect 0, weight 0. 1080 x 1920 gives 0.5625 and weight 0;
// 1536 x 2048 gives 0.75 and weight 1.
float ScreenResolutionHandler::WeightFor(int width, int height) {
    // Single precision on purpose: 690 x 1000 gives 0.6899999976, below the switch point.
    float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 0.0f;
    return static_cast<double>(aspect) < SwitchAspect ? 0.0f : 1.0f;
}

void ScreenResolutionHandler::Awake() {
    _instance = this;
    setCanvasScalers();
}

void ScreenResolutionHandler::Update() {
    if (WeightFor(Device::ScreenWidth(), Device::ScreenHeight()) != _fittedWeight) setCanvasScalers();
}

void ScreenResolutionHandler::setCanvasScalers() {
    const float weight = WeightFor(Device::ScreenWidth(), Device::ScreenHeight());
    _fittedWeight = weight;
    GetGameObject().GetWorld().ForEachObject([weight](GameObject& object) {
        if (!object.ActiveInHierarchy()) return false;
        for (CanvasScaler* scaler : object.GetComponents<CanvasScaler>()) {
            if (scaler->IsActiveAndEnabled()) scaler->matchWidthOrHeight = weight;
        }
        return false;
    });
}
