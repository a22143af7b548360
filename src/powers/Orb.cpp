/*
 * Flies a cast projectile from spawn to impact. Start spawns the flight and muzzle effects,
 * FixedUpdate sweeps a sphere over the path of the coming step, ApplyHit decides what the struck
 * object does, and Impact leaves the effects behind and destroys the orb. The two effect fields
 * set in Start hold templates before it runs and live instances afterwards. Once Impact has set
 * _spent, later physics steps do nothing, so an orb strikes once.
 */
#include "src/powers/Orb.h"

#include <stdexcept>
#include <string>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "src/enemies/AudioAutoDestroyAfterPlay.h"
#include "src/enemies/BulletScript.h"
#include "src/enemies/EnemyController.h"
#include "src/enemies/EnemyControllerRef.h"
#include "src/game/PlayerController.h"
#include "src/powers/ExplosiveBarrel.h"
#include "src/powers/SoundDetacher.h"

using namespace Engine;

namespace {

constexpr float TrailLifetime = 2.0f;
constexpr float ProjectileLifetime = 3.0f;
constexpr float ImpactLifetime = 3.5f;
constexpr float MuzzleLifetime = 1.5f;
// A loose body is always lifted by at least this much on top of the hit height.
constexpr float PushLift = 5.0f;

}  // namespace

void Orb::Describe(FieldBuilder<Orb>& f) {
    f.Field("orbPower", &Orb::orbPower)
        .Field("orbForce", &Orb::orbForce)
        .Field("rigidBody", &Orb::rigidBody)
        .Field("sphereCollider", &Orb::sphereCollider)
        .Field("impactParticle", &Orb::impactParticle)
        .Field("projectileParticle", &Orb::projectileParticle)
        .Field("muzzleParticle", &Orb::muzzleParticle)
        .Field("colliderRadius", &Orb::colliderRadius)
        .Field("collideOffset", &Orb::collideOffset);
}

const char* Orb::PowerName(PowersType power) {
    switch (power) {
        case PowersType::Fire:
            return "Fire";
        case PowersType::Water:
            return "Water";
        case PowersType::Leaf:
            return "Leaf";
        case PowersType::Stone:
            return "Stone";
        case PowersType::Thunder:
            return "Thunder";
    }
    // A value cast from an integer, such as 7, matches no case and ends here with its number in
    // the message.
    throw std::out_of_range("PowersType " + std::to_string(static_cast<int>(power)) + " is not a power");
}

void Orb::Start() {
    Transform& self = GetTransform();
    if (projectileParticle) {
        GameObject* flight = Instantiate(projectileParticle.Get(), self.Position(), self.Rotation());
        // As a child the effect travels with the orb, and Impact finds its particle systems among
        // the orb's children.
        flight->GetTransform().SetParent(&self, true);
        projectileParticle = flight;
    }
    if (muzzleParticle) {
        // The flash gets no parent, so it stays where the orb was cast while the orb flies on.
        GameObject* flash = Instantiate(muzzleParticle.Get(), self.Position(), self.Rotation());
        muzzleParticle = flash;
        Destroy(flash, MuzzleLifetime);
    }
}

void Orb::FixedUpdate() {
    if (_spent || !rigidBody) return;
    const float dt = Time::DeltaTime();
    const Vector3 velocity = rigidBody->Velocity();
    const float speed = glm::length(velocity);
    // Still held at the hands: there is nothing ahead to sweep.
    if (speed == 0) return;
    GetTransform().SetRotation(Math::LookRotation(velocity, Math::Up));

    const float radius = sphereCollider ? sphereCollider->Radius() : colliderRadius;
    Vector3 ahead = velocity;
    // Gravity bends the sweep towards where the body is about to go: velocity (0, 0, 10) with
    // gravity -10 and a step of 0.02 gives (0, -0.2, 10). The sweep's length still comes from the
    // speed before gravity.
    if (rigidBody->UseGravity()) ahead += Physics::Gravity() * dt;
    // Gravity can cancel the velocity exactly, and normalising a zero vector would give NaN.
    if (glm::length(ahead) == 0) return;
    ahead = glm::normalize(ahead);

    RaycastHit hit;
    // The reach is one step of travel: speed 20 with a step of 0.02 sweeps 0.4 units.
    if (!Physics::SphereCast(GetTransform().Position(), radius, ahead, hit, speed * dt,
                             Physics::DefaultRaycastLayers)) {
        return;
    }
    // A refused hit leaves the orb unspent, so it flies on and sweeps again at the next step.
    if (!ApplyHit(hit)) return;
    Impact(hit);
}

bool Orb::ApplyHit(const RaycastHit& hit) {
    GameObject& target = hit.GetTransform()->GetGameObject();
    if (target.GetComponent<BulletScript>() || target.GetComponent<PlayerController>() ||
        target.GetComponent<Orb>()) {
        return false;
    }
    EnemyController* enemy = target.GetComponent<EnemyController>();
    if (!enemy) {
        if (auto* limb = target.GetComponent<EnemyControllerRef>()) enemy = limb->EnemyController();
    }
    if (enemy) {
        // An enemy of another power is unharmed, yet the hit still counts and uses up the orb.
        if (enemy->powerType == orbPower) enemy->Death();
    } else if (auto* barrel = target.GetComponent<ExplosiveBarrel>()) {
        barrel->Explode();
    } else if (Rigidbody* body = hit.GetRigidbody()) {
        const Vector3 toHit = hit.point - GetTransform().Position();
        const Vector3 w = glm::length(toHit) > 0 ? glm::normalize(toHit) : Vector3(0);
        // Only the sideways parts scale with orbForce. With force 5, direction (0.6, 0, 0.8) and a
        // hit at height 1.2, the impulse is (3, 6.2, 4).
        body->AddForce({w.x * orbForce, hit.point.y + PushLift, w.z * orbForce}, ForceMode::Impulse);
    }
    return true;
}

void Orb::Impact(const RaycastHit& hit) {
    _spent = true;
    Transform& self = GetTransform();
    self.SetPosition(hit.point + hit.normal * collideOffset);

    GameObject* impact = nullptr;
    if (impactParticle) {
        // This rotation turns world up onto the surface normal, so a hit on level floor leaves the
        // effect unrotated.
        const Quaternion upAlongNormal(Math::Up, glm::normalize(hit.normal));
        impact = Instantiate(impactParticle.Get(), self.Position(), upAlongNormal);
    }

    // The first effect is the orb's own glow; named trails after it linger and fade where the orb struck.
    std::vector<ParticleSystem*> effects;
    // Inactive effects are dropped before index 0 is taken, so a disabled first effect does not
    // pass for the glow.
    for (ParticleSystem* effect : GetGameObject().GetComponentsInChildren<ParticleSystem>()) {
        if (effect->IsActiveAndEnabled()) effects.push_back(effect);
    }
    for (size_t i = 1; i < effects.size(); ++i) {
        GameObject& trail = effects[i]->GetGameObject();
        if (trail.Name().find("Trail") == std::string::npos) continue;
        // The trail must leave the orb's hierarchy before the orb is destroyed below, or it would
        // vanish with it.
        trail.GetTransform().SetParent(nullptr, true);
        Destroy(&trail, TrailLifetime);
    }

    if (projectileParticle) Destroy(projectileParticle.Get(), ProjectileLifetime);
    if (impact) Destroy(impact, ImpactLifetime);
    SoundDetacher::DetachSounds(GetGameObject());
    Destroy(&GetGameObject());
}
