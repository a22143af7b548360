/*
 * Computes where interface elements lie, from the canvas downwards: the canvas node comes from the
 * screen size, and each child's node follows from its parent's rectangle and matrix. Walk hands
 * nodes down as it descends, while NodeOf first climbs to collect the ancestors and then repeats
 * the same steps for a single object. No node is cached here, so results reflect the transforms at
 * the time of the call.
 */
#include "engine/ui/UiLayout.h"

#include <cmath>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

UiNode UiLayout::CanvasNode(const Canvas& canvas) {
    UiNode node;
    node.scaleFactor = canvas.ScaleFactor();
    node.rect.max = Vector2(Screen::Width(), Screen::Height()) / node.scaleFactor;
    node.toScreen = glm::mat3(node.scaleFactor, 0, 0, 0, node.scaleFactor, 0, 0, 0, 1);
    return node;
}

UiNode UiLayout::ChildNode(const UiNode& parent, const GameObject& child) {
    // Without a rect transform the element fills its parent.
    Vector2 anchorMin(0), anchorMax(1), pivot(0.5f), sizeDelta(0), anchoredPosition(0);
    if (const auto* rt = child.GetComponent<RectTransform>()) {
        anchorMin = rt->anchorMin;
        anchorMax = rt->anchorMax;
        pivot = rt->pivot;
        sizeDelta = rt->sizeDelta;
        anchoredPosition = rt->anchoredPosition;
    }
    Vector2 refMin = parent.rect.PointAt(anchorMin);
    Vector2 refMax = parent.rect.PointAt(anchorMax);
    // With anchors 0 and 1 in a parent 200 wide, a sizeDelta of -20 gives 180; with equal anchors
    // the span is 0 and sizeDelta is the size itself.
    Vector2 size = refMax - refMin + sizeDelta;
    const Transform& t = child.GetTransform();
    Vector2 pivotAt = refMin + (refMax - refMin) * pivot + anchoredPosition + Vector2(t.LocalPosition());

    UiNode node;
    node.scaleFactor = parent.scaleFactor;
    // The pivot becomes the local origin, so rotation and scale act about it: pivot 0.5 and width
    // 180 give -90 to 90.
    node.rect.min = -pivot * size;
    node.rect.max = (Vector2(1) - pivot) * size;
    // Rotation and scale seen from the front: a turn about z spins the element, a turn about y
    // narrows it.
    glm::mat3 linear = glm::mat3_cast(t.LocalRotation());
    Vector3 scale = t.LocalScale();
    // Each group of three is a column: x axis, y axis, position. Dropping the axes' z part is what
    // narrows a turned element, to half its width at 60 degrees about y.
    glm::mat3 local(linear[0][0] * scale.x, linear[0][1] * scale.x, 0, linear[1][0] * scale.y,
                    linear[1][1] * scale.y, 0, pivotAt.x, pivotAt.y, 1);
    node.toScreen = parent.toScreen * local;
    return node;
}

std::optional<UiNode> UiLayout::NodeOf(const GameObject& object) {
    std::vector<const GameObject*> chain;
    const Canvas* root = nullptr;
    size_t rootIndex = 0;
    for (const GameObject* o = &object; o;
         o = o->GetTransform().Parent() ? &o->GetTransform().Parent()->GetGameObject() : nullptr) {
        chain.push_back(o);
        if (auto* canvas = o->GetComponent<Canvas>(); canvas && canvas->Enabled()) {
            // Overwritten at each enabled canvas on the way up, so the outermost one wins and
            // nested canvases are laid out as ordinary children.
            root = canvas;
            rootIndex = chain.size() - 1;
        }
    }
    if (!root) return std::nullopt;
    UiNode node = CanvasNode(*root);
    // The chain starts at the object, so counting down goes from just below the root to the
    // object; at index 0 the object is the root and keeps the canvas node.
    for (size_t i = rootIndex; i-- > 0;) node = ChildNode(node, *chain[i]);
    return node;
}

std::array<Vector2, 4> UiLayout::Corners(const UiNode& node) {
    const UiRect& r = node.rect;
    return {node.ToScreen(r.min), node.ToScreen({r.min.x, r.max.y}), node.ToScreen(r.max),
            node.ToScreen({r.max.x, r.min.y})};
}

bool UiLayout::Contains(const UiNode& node, Vector2 screenPoint) {
    // An element flattened by zero scale or a quarter turn about y has no inverse matrix, so it
    // contains no point.
    if (std::abs(glm::determinant(node.toScreen)) < 1e-9f) return false;
    Vector2 local(glm::inverse(node.toScreen) * glm::vec3(screenPoint, 1));
    return node.rect.Contains(local);
}

namespace {
void WalkChildren(const GameObject& parent, const UiNode& node,
                  const std::function<void(GameObject&, const UiNode&)>& visit) {
    for (Transform* t : parent.GetTransform().Children()) {
        GameObject& child = t->GetGameObject();
        if (!child.ActiveSelf()) continue;
        UiNode childNode = UiLayout::ChildNode(node, child);
        visit(child, childNode);
        WalkChildren(child, childNode, visit);
    }
}
}  // namespace

void UiLayout::Walk(const Canvas& canvas, const std::function<void(GameObject&, const UiNode&)>& visit) {
    UiNode node = CanvasNode(canvas);
    visit(canvas.GetGameObject(), node);
    WalkChildren(canvas.GetGameObject(), node, visit);
}

}  // namespace Engine
