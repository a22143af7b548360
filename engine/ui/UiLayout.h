#pragma once

#include <array>
#include <functional>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/ui/UiRect.h"

namespace Engine {

class Canvas;

// Where an element is: its rectangle in its own space (canvas units, pivot at the origin) and the
// affine map from that space to screen pixels (origin bottom-left).
struct UiNode {
    glm::mat3 toScreen{1};
    UiRect rect;
    // Pixels per canvas unit of its canvas.
    float scaleFactor = 1;

    Vector2 ToScreen(Vector2 local) const { return Vector2(toScreen * glm::vec3(local, 1)); }
};

// Lays out the elements of a canvas from their rect transforms and transforms.
class UiLayout {
public:
    // A root canvas covers the screen.
    static UiNode CanvasNode(const Canvas& canvas);
    static UiNode ChildNode(const UiNode& parent, const GameObject& child);
    // The node of an object under a root canvas, found by walking up; none when there is no canvas.
    static std::optional<UiNode> NodeOf(const GameObject& object);
    // Bottom-left, top-left, top-right, bottom-right in screen pixels.
    static std::array<Vector2, 4> Corners(const UiNode& node);
    // Whether the screen point falls inside the node's rectangle (rotation and scale included).
    static bool Contains(const UiNode& node, Vector2 screenPoint);
    // The canvas object and its active descendants depth-first, earlier siblings first.
    static void Walk(const Canvas& canvas, const std::function<void(GameObject&, const UiNode&)>& visit);
    // Walk's order below `object` (at `node`) run backwards, stopping at the first object for which
    // `pick(object, node)` gives a non-null pointer, which it returns: the topmost of what `pick` looks
    // for, as later siblings and children lie over what comes before them.
    template <class Pick>
    static auto FindLast(GameObject& object, const UiNode& node, Pick&& pick)
        -> decltype(pick(object, node)) {
        const auto& children = object.GetTransform().Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            GameObject& child = (*it)->GetGameObject();
            if (!child.ActiveSelf()) continue;
            if (auto found = FindLast(child, ChildNode(node, child), pick)) return found;
        }
        return pick(object, node);
    }
};

}  // namespace Engine
