#include "src/powers/ExplosiveBarrel.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "src/enemies/EnemyController.h"
#include "src/enemies/EnemyControllerRef.h"
#include "src/powers/SoundDetacher.h"

using namespace Engine;

void ExplosiveBarrel::Describe(FieldBuilder<ExplosiveBarrel>& f) {
    f.Field("radius", &ExplosiveBarrel::radius)
        .Field("explosionSound", &ExplosiveBarrel::explosionSound)
        .Field("explosionFx", &ExplosiveBarrel::explosionFx)
        .Field("exploded", &ExplosiveBarrel::exploded);
}

void ExplosiveBarrel::Explode() {
    // Set first, so that a chain that reaches back here stops.
    if (exploded) return;
    exploded = true;

    const Vector3 center = GetTransform().Position();
    // The effect ends by itself; the barrel does not keep it.
    if (explosionFx) Instantiate(&explosionFx->GetGameObject(), center, Quaternion(1, 0, 0, 0));
    if (explosionSound) explosionSound->Play();

    // Held weakly: a nested explosion or a hit may remove objects while the list is walked.
    std::vector<Ref<Collider>> inReach;
    for (Collider* collider : Physics::OverlapSphere(center, radius, Physics::AllLayers))
        inReach.emplace_back(collider);
    for (const Ref<Collider>& collider : inReach) {
        if (!collider) continue;
        GameObject& target = collider->GetGameObject();
        if (auto* enemy = target.GetComponent<EnemyController>()) {
            enemy->Death();
        } else if (auto* limb = target.GetComponent<EnemyControllerRef>()) {
            if (limb->EnemyController()) limb->EnemyController()->Death();
        } else if (auto* barrel = target.GetComponent<ExplosiveBarrel>()) {
            barrel->Explode();
        }
    }

    SoundDetacher::DetachSounds(GetGameObject());
    Destroy(&GetGameObject());
}
