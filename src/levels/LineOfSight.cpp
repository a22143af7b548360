/*
 * Tests the line between two points against scenery alone, by giving the physics linecast a filter
 * that passes over rigidbodies, enemies and barrels.
 */
#include "src/levels/LineOfSight.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "src/enemies/EnemyController.h"
#include "src/powers/ExplosiveBarrel.h"

using namespace Engine;

bool LineOfSight::IsScenery(const Collider& collider) {
    const GameObject& object = collider.GetGameObject();
    // The parent searches also catch colliders on child objects, such as an enemy's limbs.
    return !collider.AttachedRigidbody() && !object.GetComponentInParent<EnemyController>() &&
           !object.GetComponentInParent<ExplosiveBarrel>();
}

bool LineOfSight::Blocked(const Vector3& from, const Vector3& to) {
    static const ColliderFilter scenery{true, IsScenery};
    return Physics::Linecast(from, to, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore,
                             scenery);
}
