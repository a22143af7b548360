/*
 * Moves the bullet by its body's velocity and finds the impact itself, by sweeping a sphere over
 * the distance of one step. Start sets a lifetime timer running, FixedUpdate steers and sweeps,
 * and a hit stops the timer, acts on the target and destroys the bullet. Whichever comes first,
 * impact or timer, ends it.
 */
#include "src/enemies/BulletScript.h"

#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "src/game/PlayerController.h"

using namespace Engine;

void BulletScript::Describe(FieldBuilder<BulletScript>& f) {
    f.Field("rigidBody", &BulletScript::rigidBody)
        .Field("bulletSpeed", &BulletScript::bulletSpeed)
        .Field("sphereCollider", &BulletScript::sphereCollider)
        .Field("colliderRadius", &BulletScript::colliderRadius)
        .Field("collideOffset", &BulletScript::collideOffset)
        .Field("autoDestroyAfter", &BulletScript::autoDestroyAfter)
        .Field("impactParticle", &BulletScript::impactParticle);
}

void BulletScript::Start() {
    _destroyRoutine = StartRoutine(AutoDestroyRoutine());
}

void BulletScript::FixedUpdate() {
    if (!rigidBody) return;
    const float dt = Time::DeltaTime();
    Transform& transform = GetTransform();
    // The speed follows the physics step on purpose: bulletSpeed is tuned for 0.02 s steps.
    rigidBody->SetVelocity(transform.Forward() * (bulletSpeed * dt));
    const Vector3 velocity = rigidBody->Velocity();
    const float speed = glm::length(velocity);
    // A zero velocity has no direction, and dividing by it would hand LookRotation invalid
    // numbers.
    if (speed == 0) return;
    transform.SetRotation(Math::LookRotation(velocity / speed));

    const float radius = sphereCollider ? sphereCollider->Radius() : colliderRadius;
    // Gravity bends the direction of the sweep, not its length, which stays speed * dt.
    Vector3 direction = velocity;
    if (rigidBody->UseGravity()) direction += Physics::Gravity() * dt;
    RaycastHit hit;
    if (Physics::SphereCast(transform.Position(), radius, glm::normalize(direction), hit, speed * dt,
                            Physics::DefaultRaycastLayers)) {
        Hit(hit);
    }
}

void BulletScript::Hit(const RaycastHit& hit) {
    StopRoutine(_destroyRoutine);
    GameObject& target = hit.GetTransform()->GetGameObject();
    // The player is looked for first, so one that also has a Rigidbody is not pushed as well.
    if (auto* player = target.GetComponent<PlayerController>()) {
        player->Death();
    } else if (auto* body = target.GetComponent<Rigidbody>()) {
        const Vector3 toHit = hit.point - GetTransform().Position();
        // With the contact at the bullet's own centre there is nothing to normalize, and the
        // sideways push is zero.
        const Vector3 w = glm::length(toHit) > 0 ? glm::normalize(toHit) : Vector3(0);
        body->AddForce({5 * w.x, hit.point.y + 5, 5 * w.z}, ForceMode::Impulse);
    }
    const Vector3 restPosition = hit.point + hit.normal * collideOffset;
    GetTransform().SetPosition(restPosition);
    if (impactParticle)
        Instantiate(impactParticle.Get(), restPosition, Quaternion(Math::Up, glm::normalize(hit.normal)));
    // Comes last because it destroys this component too; members must not be used after it.
    DestroyImmediate(&GetGameObject());
}

Routine BulletScript::AutoDestroyRoutine() {
    co_await WaitSeconds(autoDestroyAfter);
    DestroyImmediate(&GetGameObject());
}

// Adds a Rigidbody where there is none. The collider may stay null, and FixedUpdate then sweeps
// with colliderRadius.
void BulletScript::AssignValues() {
    rigidBody = GetComponent<Rigidbody>();
    if (!rigidBody) rigidBody = GetGameObject().AddComponent<Rigidbody>();
    rigidBody->SetUseGravity(false);
    rigidBody->SetCollisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);
    rigidBody->SetConstraints(RigidbodyConstraints::FreezeRotation);
    sphereCollider = GetComponent<SphereCollider>();
}
