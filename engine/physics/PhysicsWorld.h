#pragma once

#include <memory>
#include <vector>

#include "engine/core/System.h"
#include "engine/core/SystemOrder.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSettings.h"

namespace Engine {

class World;
class Collider;
class Rigidbody;
class CharacterJoint;
struct PhysicsState;

// The world's physics on Bullet: one Bullet step of exactly the fixed step length per physics step.
// Enabled colliders, rigid bodies and joints take part; their Bullet objects are built lazily, before
// the next step or query, so that fields set right after AddComponent count.
class PhysicsWorld final : public System {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    PhysicsSettings& Settings() { return _settings; }
    const PhysicsSettings& Settings() const { return _settings; }

    int Order() const override { return SystemOrder::Physics; }
    void PhysicsStep(float fixedDeltaTime) override;

    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask layerMask,
                 QueryTriggerInteraction triggers, const ColliderFilter* accepts = nullptr);
    bool RaycastAny(const Ray& ray, float maxDistance, LayerMask layerMask, QueryTriggerInteraction triggers,
                    const ColliderFilter* accepts);
    bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, LayerMask layerMask,
                    QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, LayerMask layerMask,
                                         QueryTriggerInteraction triggers);

    // Membership, kept by the components while they are enabled.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    // As Remove, for a body whose object is being torn down: its hierarchy is not visited.
    void Forget(Rigidbody& body);
    void Add(CharacterJoint& joint);
    void Remove(CharacterJoint& joint);
    // A collider's shape fields changed.
    void ShapeChanged(Collider& collider);
    // A body's settings changed; they reach Bullet at once.
    void SettingsChanged(Rigidbody& body);

    PhysicsState& State() { return *_state; }

private:
    PhysicsSettings _settings;
    std::unique_ptr<PhysicsState> _state;
};

}  // namespace Engine
