#pragma once

#include "engine/core/GameObject.h"

namespace Engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

inline EnumNames DescribeEnum(CanvasScaleMode) {
    return {{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}};
}

// Sits on a canvas and sets how many pixels a canvas unit covers. Scaling with the screen size
// blends between fitting the reference width (weight 0) and the reference height (weight 1).
class CanvasScaler final : public Component {
public:
    CanvasScaleMode uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1;
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;

    static void Describe(FieldBuilder<CanvasScaler>& f);

    // Pixels per canvas unit on a screen of that size.
    float ScaleFactorFor(Vector2 screenSize) const;
};

}  // namespace Engine
