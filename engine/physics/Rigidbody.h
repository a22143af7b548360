#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Engine {

class PhysicsWorld;
class Ragdoll;
struct BodyRecord;
struct LimbPairFilter;

// How AddForce treats its vector: a force or an acceleration applied over the next physics step,
// or an impulse or a velocity change applied at once.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

enum class CollisionDetectionMode { Discrete, ContinuousDynamic };

enum class RigidbodyConstraints {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

inline EnumNames DescribeEnum(ForceMode) {
    return {{"Force", 0}, {"Acceleration", 1}, {"Impulse", 2}, {"VelocityChange", 3}};
}
inline EnumNames DescribeEnum(CollisionDetectionMode) {
    return {{"Discrete", 0}, {"ContinuousDynamic", 1}};
}
EnumNames DescribeEnum(RigidbodyConstraints);

// A body moved by the physics world. Its colliders are those on its object and below that have no
// nearer rigid body. The world keeps the body and the transform in step both ways: moving the
// transform moves the body, and after each step the body's pose is written to the transform.
class Rigidbody final : public Component {
public:
    ~Rigidbody() override;

    float Mass() const { return _mass; }
    void SetMass(float mass);
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool use);
    // A kinematic body is moved only through its transform and pushes dynamic bodies.
    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool kinematic);
    RigidbodyConstraints Constraints() const { return _constraints; }
    void SetConstraints(RigidbodyConstraints constraints);
    CollisionDetectionMode GetCollisionDetectionMode() const { return _collisionDetectionMode; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);

    Vector3 Velocity() const;
    void SetVelocity(const Vector3& velocity);
    // Radians per second about each world axis.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& velocity);
    Vector3 Position() const;
    Quaternion Rotation() const;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    // Puts the body (and its transform) at once where it is asked to be.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);
    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(FieldBuilder<Rigidbody>& f);

private:
    friend class PhysicsWorld;
    friend struct PhysicsState;
    friend class Ragdoll;
    friend struct LimbPairFilter;

    float _mass = 1;
    float _drag = 0;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    RigidbodyConstraints _constraints = RigidbodyConstraints::None;
    CollisionDetectionMode _collisionDetectionMode = CollisionDetectionMode::Discrete;
    // Held while the body is not in a physics world (inactive object or template).
    Vector3 _velocity{0};
    Vector3 _angularVelocity{0};

    PhysicsWorld* _physics = nullptr;
    BodyRecord* _record = nullptr;
    // The ragdoll this body is a limb of: limbs of one ragdoll never collide with each other.
    const Ragdoll* _ragdoll = nullptr;
};

}  // namespace Engine
