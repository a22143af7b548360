/*
 * Keeps a collider registered with its world's PhysicsWorld while enabled, and reports shape edits
 * to it; before the first OnEnable, `_physics` is null and edits just change the fields.
 */
#include "engine/physics/Collider.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

Collider::~Collider() {
    // `_physics` stays set after OnDisable, so this may be a second Remove; PhysicsWorld skips
    // colliders without a record.
    if (_physics) _physics->Remove(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (_isTrigger == trigger) return;
    _isTrigger = trigger;
    ShapeChanged();
}

void Collider::SetCenter(const Vector3& center) {
    if (_center == center) return;
    _center = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (_physics) _physics->ShapeChanged(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
    return GetGameObject().GetComponentInParent<Rigidbody>();
}

void Collider::OnEnable() {
    _physics = &GetGameObject().GetWorld().GetSystem<PhysicsWorld>();
    _physics->Add(*this);
}

void Collider::OnDisable() {
    if (_physics) _physics->Remove(*this);
}

bool Collider::AppendTriangles(std::vector<Vector3>&, std::vector<int>&) const {
    return false;
}

}  // namespace Engine
