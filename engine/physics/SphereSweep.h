#pragma once

// Exact sweeps of a sphere against the shapes colliders mostly are. Only the physics module's sources
// include this header.
#include <btBulletCollisionCommon.h>

#include <optional>

namespace Engine {

struct SphereSweepHit {
    // Along the path from 0 (start) to 1 (end).
    btScalar fraction;
    // On the hit object's surface, and its outward normal there.
    btVector3 point;
    btVector3 normal;
};

// A sphere of `radius` moving from `from` to `to` against one collision object's shape.
class SphereSweep {
public:
    SphereSweep(const btVector3& from, const btVector3& to, btScalar radius)
        : _from(from), _to(to), _radius(radius) {}

    // Whether the object's shape is a lone sphere or capsule, which Cast answers exactly.
    static bool Handles(const btCollisionObject& object);
    // Whether the sphere at the start already touches a lone sphere, capsule or box; false for other
    // shapes.
    bool StartsInside(const btCollisionObject& object) const {
        return Touches(object, _from, _radius).value_or(false);
    }
    // Whether a sphere touches or lies in a lone sphere, capsule or box; empty for other shapes.
    static std::optional<bool> Touches(const btCollisionObject& object, const btVector3& center,
                                       btScalar radius);
    // Whether the path comes near enough the ball round an object's bounds to touch it.
    bool PassesNear(const btVector3& boundsMin, const btVector3& boundsMax) const;
    // The first touch of a sphere or capsule, for a sphere that starts clear of it.
    std::optional<SphereSweepHit> Cast(const btCollisionObject& object) const;

private:
    std::optional<btScalar> EnterBall(const btVector3& center, btScalar reach) const;
    std::optional<btScalar> EnterCapsule(const btVector3& a, const btVector3& b, btScalar reach) const;

    btVector3 _from;
    btVector3 _to;
    btScalar _radius;
};

}  // namespace Engine
