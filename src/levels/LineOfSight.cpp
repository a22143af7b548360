#include "src/levels/LineOfSight.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "src/enemies/EnemyController.h"
#include "src/powers/ExplosiveBarrel.h"

using namespace Engine;

namespace {
// How far past a hit the ray goes on looking, so that it always moves forward.
const float StepPast = 0.05f;
}  // namespace

bool LineOfSight::IsScenery(const Collider& collider) {
    const GameObject& object = collider.GetGameObject();
    return !collider.AttachedRigidbody() && !object.GetComponentInParent<EnemyController>() &&
           !object.GetComponentInParent<ExplosiveBarrel>();
}

bool LineOfSight::Blocked(const Vector3& from, const Vector3& to) {
    if (glm::length(to - from) == 0) return false;
    const Vector3 direction = glm::normalize(to - from);
    Vector3 origin = from;
    RaycastHit hit;
    for (float left = glm::length(to - from); left > 0; left = glm::dot(to - origin, direction)) {
        if (!Physics::Raycast(origin, direction, hit, left, Physics::DefaultRaycastLayers,
                              QueryTriggerInteraction::Ignore)) {
            return false;
        }
        if (IsScenery(*hit.collider)) return true;
        origin = hit.point + direction * StepPast;
    }
    return false;
}
