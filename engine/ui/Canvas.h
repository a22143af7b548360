#pragma once

#include "engine/core/GameObject.h"

namespace Engine {

// The root of a screen overlay drawn over the 3D view. Canvases draw in ascending sorting order;
// within a canvas, elements draw depth-first with later siblings on top. A canvas below another
// canvas draws as part of it.
class Canvas final : public Component {
public:
    int sortingOrder = 0;

    static void Describe(FieldBuilder<Canvas>& f);

    void OnEnable() override;
    void OnDisable() override;

    // Pixels per canvas unit, from the canvas scaler on the same object (1 without one).
    float ScaleFactor() const;
    // No active canvas above it.
    bool IsRoot() const;
};

}  // namespace Engine
