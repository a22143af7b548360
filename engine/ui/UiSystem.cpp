/*
 * Routes touches to buttons and gathers the canvases' graphics into one mesh. BeginFrame turns
 * each touch into a pointer call, which finds the button under the finger through ButtonAt and
 * Raycast; the pointer remembers the pressed button until the finger lifts or is cancelled.
 * Drawing and hit testing share SortedCanvases, one walking it forwards and the other backwards,
 * so that what is drawn last is hit first.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/internal/UiRenderer.h"

namespace Engine {

UiSystem::UiSystem(World&) {}

// Defined here, where UiRenderer is a complete type, as the unique_ptr needs that to delete it.
UiSystem::~UiSystem() = default;

void UiSystem::AddCanvas(Canvas& canvas) {
    if (std::find(_canvases.begin(), _canvases.end(), &canvas) == _canvases.end())
        _canvases.emplace_back(&canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    // Also sweeps out references that have become empty. Removing a canvas that was never added
    // does no harm.
    std::erase_if(_canvases, [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
}

std::vector<Canvas*> UiSystem::SortedCanvases() const {
    std::vector<Canvas*> canvases;
    for (const auto& c : _canvases) {
        if (c && c->IsActiveAndEnabled() && c->IsRoot()) canvases.push_back(c.Get());
    }
    // Stable, so canvases of equal order keep the order they were added in: A(0), B(1), C(0) gives
    // A, C, B.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

namespace {
// The component as a graphic, or null. Whether a type is one is found once: a cast for every component
// of the layout would cost more than the rest of the search.
Graphic* AsGraphic(Component& component) {
    static std::unordered_map<const ComponentType*, bool> graphicTypes;
    // The entry starts as false and is corrected only on the first meeting with the type. The
    // static_cast below relies on components with the same Type() sharing one class.
    auto [it, added] = graphicTypes.try_emplace(&component.Type(), false);
    if (added) it->second = dynamic_cast<Graphic*>(&component) != nullptr;
    return it->second ? static_cast<Graphic*>(&component) : nullptr;
}
}  // namespace

Graphic* UiSystem::Raycast(Vector2 screenPoint) const {
    // The last raycast-target graphic at the point in the layout's order, the one drawn on top.
    auto targetAt = [&](GameObject& object, const UiNode& node) -> Graphic* {
        // The rectangle first: most of the layout lies elsewhere, and its graphics need not be looked up.
        if (!UiLayout::Contains(node, screenPoint)) return nullptr;
        const auto& components = object.Components();
        // Backwards, so that of several graphics on one object the later component wins.
        for (auto it = components.rbegin(); it != components.rend(); ++it) {
            Graphic* g = (*it)->IsDestroyed() ? nullptr : AsGraphic(**it);
            if (g && g->raycastTarget && g->Enabled()) return g;
        }
        return nullptr;
    };
    const std::vector<Canvas*> canvases = SortedCanvases();
    // From the highest sorting order down; the first canvas with a hit ends the search.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        if (Graphic* hit = UiLayout::FindLast((*it)->GetGameObject(), UiLayout::CanvasNode(**it), targetAt))
            return hit;
    }
    return nullptr;
}

// The hit may be a label or picture inside a button, so the search climbs from it to the nearest
// enabled Button. A disabled one is passed over, while one that is not interactable is still
// returned and PointerDown ignores it. A graphic in front that belongs to no button hides the
// buttons behind it.
Button* UiSystem::ButtonAt(Vector2 screenPoint) const {
    Graphic* hit = Raycast(screenPoint);
    if (!hit) return nullptr;
    for (Transform* t = &hit->GetTransform(); t; t = t->Parent()) {
        if (auto* button = t->GetGameObject().GetComponent<Button>(); button && button->Enabled())
            return button;
    }
    return nullptr;
}

void UiSystem::PointerDown(int fingerId, Vector2 position) {
    Pointer& p = _pointers[fingerId];
    p.position = position;
    p.pressed.Reset();
    Button* button = ButtonAt(position);
    if (button && button->Interactable()) {
        p.pressed = button;
        button->SetPressed(true);
    }
}

void UiSystem::PointerMove(int fingerId, Vector2 position) {
    Pointer& p = _pointers[fingerId];
    p.position = position;
    // Sliding off the button only lifts its pressed look; the pointer keeps hold of it, so sliding
    // back presses it again.
    if (Button* pressed = p.pressed.Get()) pressed->SetPressed(ButtonAt(position) == pressed);
}

void UiSystem::PointerUp(int fingerId, Vector2 position) {
    Pointer& p = _pointers[fingerId];
    p.position = position;
    Button* pressed = p.pressed.Get();
    // Forgotten before Click runs, so code called by the click no longer finds this press on the
    // pointer.
    p.pressed.Reset();
    if (!pressed) return;
    pressed->SetPressed(false);
    // Tested afresh at the release position: letting go elsewhere ends the press without a click.
    if (ButtonAt(position) == pressed) pressed->Click();
}

void UiSystem::PointerCancel(int fingerId) {
    // Uses find rather than [], so cancelling an unknown finger creates no pointer.
    auto it = _pointers.find(fingerId);
    if (it == _pointers.end()) return;
    if (Button* pressed = it->second.pressed.Get()) pressed->SetPressed(false);
    it->second.pressed.Reset();
}

bool UiSystem::IsPointerOverGameObject(int fingerId) const {
    auto it = _pointers.find(fingerId);
    // Answers for the finger's last known position; a finger never seen is over nothing.
    return it != _pointers.end() && Raycast(it->second.position) != nullptr;
}

const UiMesh& UiSystem::BuildMesh() {
    // The mesh is reused from build to build, so a reference returned earlier shows the new
    // content after this.
    _mesh.Clear();
    for (Canvas* canvas : SortedCanvases()) {
        UiLayout::Walk(*canvas, [&](GameObject& object, const UiNode& node) {
            for (Graphic* g : object.GetComponents<Graphic>()) {
                if (g->Enabled()) g->Populate(_mesh, node);
            }
        });
    }
    return _mesh;
}

void UiSystem::BeginFrame() {
    for (int i = 0; i < Input::TouchCount(); ++i) {
        const Touch touch = Input::GetTouch(i);
        const int finger = touch.fingerId;
        switch (touch.phase) {
            case TouchPhase::Began:
                PointerDown(finger, touch.position);
                break;
            case TouchPhase::Moved:
            // A resting finger is tested again too, since the button may have moved away from
            // under it.
            case TouchPhase::Stationary:
                PointerMove(finger, touch.position);
                break;
            case TouchPhase::Ended:
                PointerUp(finger, touch.position);
                break;
            case TouchPhase::Canceled:
                PointerCancel(finger);
                break;
        }
    }
}

void UiSystem::Draw() {
    // A phone in the background may have no surface to draw on.
    if (Input::InBackground()) return;
    // Headless runs have no context: layout, clicks and pointer tests work without drawing.
    if (!GraphicsDevice::IsOpen()) return;
    if (!_renderer || _renderer->ContextSerial() != GraphicsDevice::ContextSerial()) {
        _renderer = std::make_unique<UiRenderer>();
    }
    _renderer->Render(BuildMesh(), Screen::Width(), Screen::Height());
}

}  // namespace Engine
