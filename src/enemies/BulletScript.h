#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

// An enemy's bullet: flies straight along its forward axis, sweeps ahead each physics step and ends
// at its first hit, taking one hit off the player or pushing what it met.
class BulletScript : public Engine::Component {
public:
    Engine::Ref<Engine::Rigidbody> rigidBody;
    float bulletSpeed = 50;
    Engine::Ref<Engine::SphereCollider> sphereCollider;
    float colliderRadius = 0.5f;
    float collideOffset = 0.15f;
    float autoDestroyAfter = 5;
    Engine::Ref<Engine::GameObject> impactParticle;

    static void Describe(Engine::FieldBuilder<BulletScript>& f);

    void Start() override;
    void FixedUpdate() override;

    Engine::Routine AutoDestroyRoutine();
    void AssignValues();

private:
    void Hit(const Engine::RaycastHit& hit);

    Engine::RoutineHandle _destroyRoutine;
};
