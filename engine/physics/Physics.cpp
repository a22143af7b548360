/*
 * Gives static access to the physics of whichever world is current. Each call looks up that
 * world's PhysicsWorld afresh and hands the arguments on, so no state is kept here and a change of
 * current world takes effect at the next call.
 */
#include "engine/physics/Physics.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

namespace {
PhysicsWorld& Current() {
    return World::Current().GetSystem<PhysicsWorld>();
}
}  // namespace

Vector3 Physics::Gravity() {
    return Current().Settings().gravity;
}
void Physics::SetGravity(const Vector3& gravity) {
    // This writes into the current world's own settings; another world keeps its gravity.
    Current().Settings().gravity = gravity;
}
bool Physics::QueriesHitTriggers() {
    return Current().Settings().queriesHitTriggers;
}
void Physics::SetQueriesHitTriggers(bool hit) {
    Current().Settings().queriesHitTriggers = hit;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      LayerMask layerMask, QueryTriggerInteraction triggers) {
    // The direction need not have unit length, since PhysicsWorld normalizes it; a zero direction
    // hits nothing.
    return Current().Raycast(Ray(origin, direction), hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask layerMask,
                      QueryTriggerInteraction triggers) {
    return Current().Raycast(ray, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask layerMask,
                      QueryTriggerInteraction triggers, const ColliderFilter& accepts) {
    return Current().Raycast(ray, hit, maxDistance, layerMask, triggers, &accepts);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, LayerMask layerMask,
                       QueryTriggerInteraction triggers, const ColliderFilter& accepts) {
    // The line's length becomes the reach: from (0, 0, 0) to (3, 0, 4) it is 5. If both ends
    // coincide, the direction is zero and the answer is false.
    return Current().RaycastAny(Ray(start, end - start), glm::length(end - start), layerMask, triggers,
                                &accepts);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, LayerMask layerMask, QueryTriggerInteraction triggers) {
    // A radius of zero or less turns the sweep into a plain raycast.
    return Current().SphereCast(Ray(origin, direction), radius, hit, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, LayerMask layerMask,
                                              QueryTriggerInteraction triggers) {
    return Current().OverlapSphere(center, radius, layerMask, triggers);
}

}  // namespace Engine
