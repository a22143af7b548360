/*
 * Holds a body's settings and hands changes to the physics world, which carries them to Bullet.
 * While there is no record, velocities live in this component's own fields; once there is one,
 * they are read from and written to the Bullet body. The record is built lazily, so it can still
 * be missing after OnEnable. Position and rotation go through the transform in either case.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/PhysicsState.h"

namespace Engine {

// The combined names are sums of the single bits: 14 is 2 + 4 + 8, 112 is 16 + 32 + 64, and 126 is
// both together.
EnumNames DescribeEnum(RigidbodyConstraints) {
    return {{"None", 0},
            {"FreezePositionX", 2},
            {"FreezePositionY", 4},
            {"FreezePositionZ", 8},
            {"FreezeRotationX", 16},
            {"FreezeRotationY", 32},
            {"FreezeRotationZ", 64},
            {"FreezePosition", 14},
            {"FreezeRotation", 112},
            {"FreezeAll", 126}};
}

Rigidbody::~Rigidbody() {
    // Forget, not Remove: the object's hierarchy may be half gone by now and must not be walked.
    if (_physics) _physics->Forget(*this);
}

void Rigidbody::OnEnable() {
    _physics = &GetGameObject().GetWorld().GetSystem<PhysicsWorld>();
    _physics->Add(*this);
}

void Rigidbody::OnDisable() {
    if (_physics) _physics->Remove(*this);
}

void Rigidbody::SetMass(float mass) {
    _mass = mass;
    if (_physics) _physics->SettingsChanged(*this);
}

void Rigidbody::SetDrag(float drag) {
    _drag = drag;
    if (_physics) _physics->SettingsChanged(*this);
}

void Rigidbody::SetAngularDrag(float drag) {
    _angularDrag = drag;
    if (_physics) _physics->SettingsChanged(*this);
}

void Rigidbody::SetUseGravity(bool use) {
    _useGravity = use;
    if (_physics) _physics->SettingsChanged(*this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    // Ragdoll sets this on every limb whenever it connects or disconnects, so an unchanged value
    // must not cost a settings update.
    if (_isKinematic == kinematic) return;
    _isKinematic = kinematic;
    if (_physics) _physics->SettingsChanged(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    _constraints = constraints;
    if (_physics) _physics->SettingsChanged(*this);
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    _collisionDetectionMode = mode;
    if (_physics) _physics->SettingsChanged(*this);
}

Vector3 Rigidbody::Velocity() const {
    if (!_record) return _velocity;
    _record->SettleVelocity();
    return FromBullet(_record->body->getLinearVelocity());
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    if (!_record) {
        _velocity = velocity;
        return;
    }
    // With a record, a kinematic body ignores the call; without one, the value was already held
    // above.
    if (_isKinematic) return;
    // The factor works per axis: (3, 2, 0) with a factor of (1, 0, 1) becomes (3, 0, 0).
    _record->body->setLinearVelocity(ToBullet(velocity) * _record->body->getLinearFactor());
    // Bullet does not move a sleeping body, so a new velocity would have no effect until something
    // else woke it.
    _record->body->activate(true);
}

Vector3 Rigidbody::AngularVelocity() const {
    if (!_record) return _angularVelocity;
    _record->SettleVelocity();
    return FromBullet(_record->body->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
    if (!_record) {
        _angularVelocity = velocity;
        return;
    }
    if (_isKinematic) return;
    _record->body->setAngularVelocity(ToBullet(velocity) * _record->body->getAngularFactor());
    _record->body->activate(true);
}

// The transform and the body agree after every step; in between, the transform is the newer.
Vector3 Rigidbody::Position() const {
    return GetTransform().Position();
}

Quaternion Rigidbody::Rotation() const {
    return GetTransform().Rotation();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (_isKinematic) return;
    if (!_record) {
        // Outside a physics world only the immediate modes mean anything.
        if (mode == ForceMode::Impulse) _velocity += force / std::max(_mass, 1e-4f);
        // Force and Acceleration fall through both tests and are dropped, as there is no step to
        // apply them over.
        if (mode == ForceMode::VelocityChange) _velocity += force;
        return;
    }
    btRigidBody& body = *_record->body;
    btVector3 f = ToBullet(force);
    switch (mode) {
        case ForceMode::Force:
            // Bullet adds this to the body's total force, so several calls before a step sum up.
            body.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides by the mass again, so the mass cancels out: an acceleration of 3 on a
            // mass of 2 is applied as a force of 6.
            body.applyCentralForce(f * std::max(_mass, 1e-4f));
            break;
        case ForceMode::Impulse:
            body.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            // The force and impulse calls apply the linear factor themselves, but
            // setLinearVelocity does not. Just the added part is scaled; the present velocity is
            // kept whole.
            body.setLinearVelocity(body.getLinearVelocity() + f * body.getLinearFactor());
            break;
    }
    body.activate(true);
}

void Rigidbody::MovePosition(const Vector3& position) {
    GetTransform().SetPosition(position);
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    GetTransform().SetRotation(rotation);
}

bool Rigidbody::IsSleeping() const {
    // A body without a record and a kinematic body both count as awake.
    return _record && !_isKinematic && !_record->body->isActive();
}

void Rigidbody::WakeUp() {
    if (_record) _record->body->activate(true);
}

void Rigidbody::Describe(FieldBuilder<Rigidbody>& f) {
    f.Field("mass", &Rigidbody::_mass)
        .Field("drag", &Rigidbody::_drag)
        .Field("angularDrag", &Rigidbody::_angularDrag)
        .Field("useGravity", &Rigidbody::_useGravity)
        .Field("isKinematic", &Rigidbody::_isKinematic)
        .Field("constraints", &Rigidbody::_constraints)
        .Field("collisionDetectionMode", &Rigidbody::_collisionDetectionMode)
        .Field("velocity", &Rigidbody::_velocity)
        .Field("angularVelocity", &Rigidbody::_angularVelocity);
}

}  // namespace Engine
