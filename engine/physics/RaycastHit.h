#pragma once

#include "engine/core/Math.h"

namespace Engine {

class Collider;
class Rigidbody;
class Transform;

// The nearest hit of a ray or sphere cast.
struct RaycastHit {
    Vector3 point{0};
    Vector3 normal{0};
    float distance = 0;
    Collider* collider = nullptr;

    // The hit collider's rigid body, if it has one.
    Rigidbody* GetRigidbody() const;
    // The transform of the hit collider's rigid body if it has one, else the collider's own.
    Transform* GetTransform() const;
};

}  // namespace Engine
