#pragma once

// Rays through Bullet's world that meet spheres, boxes and capsules exactly. Only the physics module's
// sources include this header.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletCollisionCommon.h>

#include <optional>

namespace Engine {

struct ShapeRayHit {
    // Along the ray from 0 (start) to 1 (end).
    btScalar fraction;
    // The shape's outward normal where the ray enters, in world space.
    btVector3 normal;
};

// Bullet casts a ray against any convex shape by successive approximation (several thousand
// instructions, and off by up to a centimetre); a sphere, box or capsule has a closed answer.
class RayCaster {
public:
    // As btCollisionWorld::rayTest: each object whose bounds the ray crosses short of the nearest hit so
    // far, and that the callback needs, is offered to the callback, the primitive ones with their exact
    // hit, the others with Bullet's. A hit at fraction 0 ends the walk (a callback that wants any hit,
    // not the nearest, sets it); `restingFirst` walks the resting objects' tree first, where the scenery
    // lies.
    static void Cast(const btDbvtBroadphase& broadphase, const btVector3& from, const btVector3& to,
                     btCollisionWorld::RayResultCallback& callback, bool restingFirst = false);

    // Whether Intersect answers for the shape.
    static bool Handles(const btCollisionShape& shape);
    // Where the ray from `from` to `to` enters a sphere, box or capsule placed at `pose`: nothing when it
    // misses, passes beyond `to`, or starts inside or on the surface.
    static std::optional<ShapeRayHit> Intersect(const btCollisionShape& shape, const btTransform& pose,
                                                const btVector3& from, const btVector3& to);
};

}  // namespace Engine
