#pragma once

#include <array>

#include "engine/core/GameObject.h"
#include "engine/ui/UiRect.h"

namespace Engine {

// Places an interface element inside its parent's rectangle, in canvas units. The anchors are
// points of the parent's rectangle (0..1); the element's rectangle spans between them grown by
// `sizeDelta`, and its pivot sits `anchoredPosition` away from the anchors' pivot point. The
// object's Transform adds on top: its local position (x, y) as an offset, its rotation and its
// scale about the pivot, so that tweens and animations of the Transform show.
// An element without a RectTransform fills its parent.
class RectTransform final : public Component {
public:
    Vector2 anchorMin{0.5f};
    Vector2 anchorMax{0.5f};
    Vector2 pivot{0.5f};
    Vector2 sizeDelta{100};
    Vector2 anchoredPosition{0};

    static void Describe(FieldBuilder<RectTransform>& f);

    // Anchors and offsets in one call: the element fills its parent between the anchors.
    void Stretch(Vector2 min = Vector2(0), Vector2 max = Vector2(1));

    // The rectangle in its own space (the pivot at the origin), in canvas units.
    UiRect Rect() const;
    // Corners on the screen in pixels (origin bottom-left): bottom-left, top-left, top-right,
    // bottom-right. All at the origin when the element is not under an active canvas.
    std::array<Vector2, 4> ScreenCorners() const;
    // The smallest screen rectangle around the corners.
    UiRect ScreenRect() const;
};

}  // namespace Engine
