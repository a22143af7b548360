/*
 * Answers where an element lies by asking UiLayout for its node on each call, keeping no result
 * here. Without a node, Rect and ScreenCorners return default values.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/ui/UiLayout.h"

namespace Engine {

void RectTransform::Describe(FieldBuilder<RectTransform>& f) {
    f.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Field("anchoredPosition", &RectTransform::anchoredPosition);
}

void RectTransform::Stretch(Vector2 min, Vector2 max) {
    anchorMin = min;
    anchorMax = max;
    // Cleared so that an earlier size and offset do not carry over to the new anchors.
    sizeDelta = Vector2(0);
    anchoredPosition = Vector2(0);
}

UiRect RectTransform::Rect() const {
    std::optional<UiNode> node = UiLayout::NodeOf(GetGameObject());
    return node ? node->rect : UiRect{};
}

std::array<Vector2, 4> RectTransform::ScreenCorners() const {
    std::optional<UiNode> node = UiLayout::NodeOf(GetGameObject());
    if (!node) return {};
    return UiLayout::Corners(*node);
}

UiRect RectTransform::ScreenRect() const {
    std::array<Vector2, 4> corners = ScreenCorners();
    // Starts from a real corner, since an empty rectangle could pull the origin into the bounds.
    // All four corners are compared because a turned element can have its extremes at any of them.
    UiRect r{corners[0], corners[0]};
    for (Vector2 c : corners) {
        r.min = glm::min(r.min, c);
        r.max = glm::max(r.max, c);
    }
    return r;
}

}  // namespace Engine
