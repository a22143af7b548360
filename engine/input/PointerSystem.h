#pragma once

#include <functional>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/System.h"
#include "engine/core/SystemOrder.h"

namespace Engine {

class GameObject;
class World;

// Presses on colliders: when a finger goes down, asks the ray-cast function which object's collider
// is under it and calls OnPointerDown on that object's IPointerHandler components; when the finger
// is lifted, OnPointerUp on the same object. The physics layer (through the app) sets the function,
// so that input does not depend on physics or drawing.
class PointerSystem final : public System {
public:
    using Raycaster = std::function<GameObject*(const Vector2& screenPosition)>;

    explicit PointerSystem(World&) {}
    // After the InputSystem has read the frame's input.
    int Order() const override { return SystemOrder::Pointer; }
    void BeginFrame() override;

    void SetRaycaster(Raycaster raycaster) { _raycaster = std::move(raycaster); }

private:
    Raycaster _raycaster;
    std::unordered_map<int, Ref<GameObject>> _pressed;  // by finger id
};

}  // namespace Engine
