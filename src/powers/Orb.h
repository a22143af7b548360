#pragma once

#include "engine/core/FieldBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

// A cast projectile: flies under physics, sweeps ahead each physics step and acts on its first hit.
class Orb : public Engine::Component {
public:
    // Every per-power list of the game follows this order.
    enum class PowersType { Fire = 0, Water = 1, Leaf = 2, Stone = 3, Thunder = 4 };
    static constexpr int PowersCount = 5;

    PowersType orbPower = PowersType::Fire;
    float orbForce = 5;
    Engine::Ref<Engine::Rigidbody> rigidBody;
    Engine::Ref<Engine::SphereCollider> sphereCollider;
    Engine::Ref<Engine::GameObject> impactParticle;
    Engine::Ref<Engine::GameObject> projectileParticle;
    Engine::Ref<Engine::GameObject> muzzleParticle;
    float colliderRadius = 1;
    float collideOffset = 0.15f;

    static void Describe(Engine::FieldBuilder<Orb>& f);

    void Start() override;
    void FixedUpdate() override;

    void SetOrbPower(PowersType power) { orbPower = power; }

    // The power's name as the player reads it; throws std::out_of_range outside the five powers.
    static const char* PowerName(PowersType power);

private:
    // True when the hit was taken (the orb is spent), false when it is flown past.
    bool ApplyHit(const Engine::RaycastHit& hit);
    void Impact(const Engine::RaycastHit& hit);

    bool _spent = false;
};

inline Engine::EnumNames DescribeEnum(Orb::PowersType) {
    return {{"Fire", 0}, {"Water", 1}, {"Leaf", 2}, {"Stone", 3}, {"Thunder", 4}};
}
