/*
 * Solves a moving sphere against a sphere or capsule by growing the target by the moving radius
 * and sweeping a point instead. Cast treats a sphere as a capsule of no length, EnterCapsule takes
 * the earliest entry into the round side or the two end balls, and each of those comes down to a
 * quadratic in FirstRoot. Callers must check Handles before Cast, which takes anything that is not
 * a sphere for a capsule. They must also check StartsInside, since Cast assumes a clear start.
 * Touches and PassesNear need no roots, just squared distances.
 */
#include "engine/physics/SphereSweep.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// The ends of a capsule's straight part, in world space.
void CapsuleEnds(const btCollisionObject& object, btVector3& a, btVector3& b) {
    const auto* capsule = static_cast<const btCapsuleShape*>(object.getCollisionShape());
    btVector3 axis(0, 0, 0);
    // The half height leaves out the round caps, so the ends are the centres of the cap balls.
    axis[capsule->getUpAxis()] = capsule->getHalfHeight();
    a = object.getWorldTransform() * -axis;
    b = object.getWorldTransform() * axis;
}

btVector3 NearestOnSegment(const btVector3& a, const btVector3& b, const btVector3& p) {
    const btVector3 ab = b - a;
    const btScalar length2 = ab.length2();
    // A segment of no length, as for a sphere or a sweep that stays in place, would divide by zero
    // below.
    if (length2 <= 0) return a;
    // Clamping keeps the point on the segment: from x = 0 to x = 4, a p at x = 6 gives 24 / 16 =
    // 1.5, which becomes 1, the end b.
    return a + ab * btClamped((p - a).dot(ab) / length2, btScalar(0), btScalar(1));
}

// The smaller root of a t^2 + b t + c = 0 within [0, 1].
std::optional<btScalar> FirstRoot(btScalar a, btScalar b, btScalar c) {
    // There is no motion to solve for: the path is a point, or runs along the capsule's axis.
    if (a <= SIMD_EPSILON) return std::nullopt;
    const btScalar discriminant = b * b - 4 * a * c;
    if (discriminant < 0) return std::nullopt;
    const btScalar t = (-b - std::sqrt(discriminant)) / (2 * a);
    // The smaller root is negative when the start is already inside or the target lies behind, so
    // neither counts as an entry.
    if (t < 0 || t > 1) return std::nullopt;
    return t;
}

}  // namespace

bool SphereSweep::Handles(const btCollisionObject& object) {
    const int type = object.getCollisionShape()->getShapeType();
    return type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
}

std::optional<bool> SphereSweep::Touches(const btCollisionObject& object, const btVector3& center,
                                         btScalar radius) {
    const btCollisionShape* shape = object.getCollisionShape();
    switch (shape->getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: {
            const btScalar reach = radius + static_cast<const btSphereShape*>(shape)->getRadius();
            return (center - object.getWorldTransform().getOrigin()).length2() <= reach * reach;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            btVector3 a, b;
            CapsuleEnds(object, a, b);
            const btScalar reach = radius + static_cast<const btCapsuleShape*>(shape)->getRadius();
            return (center - NearestOnSegment(a, b, center)).length2() <= reach * reach;
        }
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
            // In the box's frame the absolute value folds all corners into one. With half extents
            // of 1, a centre at (3, -2, 0) gives (2, 1, -1), cut to (2, 1, 0) below, so the
            // squared distance is 5.
            btVector3 outside = object.getWorldTransform().invXform(center).absolute() - half;
            outside.setMax(btVector3(0, 0, 0));
            return outside.length2() <= radius * radius;
        }
        default:
            return std::nullopt;
    }
}

bool SphereSweep::PassesNear(const btVector3& boundsMin, const btVector3& boundsMax) const {
    const btVector3 center = (boundsMin + boundsMax) * 0.5f;
    // The ball reaches from the centre of the bounds to a corner, so it covers them whole. This is
    // a coarse test: it may accept a path that misses the shape.
    const btScalar reach = _radius + (boundsMax - center).length();
    return (NearestOnSegment(_from, _to, center) - center).length2() <= reach * reach;
}

std::optional<btScalar> SphereSweep::EnterBall(const btVector3& center, btScalar reach) const {
    const btVector3 path = _to - _from;
    const btVector3 m = _from - center;
    // This solves |m + path t| = reach. Going from x = 0 to 10 at a ball at x = 5 with reach 1,
    // the terms are 100, -100 and 24, and t is 0.4.
    return FirstRoot(path.length2(), 2 * m.dot(path), m.length2() - reach * reach);
}

std::optional<btScalar> SphereSweep::EnterCapsule(const btVector3& a, const btVector3& b,
                                                  btScalar reach) const {
    std::optional<btScalar> best;
    auto keep = [&](std::optional<btScalar> t) {
        if (t && (!best || *t < *best)) best = t;
    };
    const btScalar length = (b - a).length();
    if (length > SIMD_EPSILON) {
        // The round side: the path with its part along the axis taken out meets a circle.
        const btVector3 axis = (b - a) / length;
        const btVector3 path = _to - _from;
        const btVector3 m = _from - a;
        const btVector3 pathAcross = path - axis * path.dot(axis);
        const btVector3 mAcross = m - axis * m.dot(axis);
        const std::optional<btScalar> t =
            FirstRoot(pathAcross.length2(), 2 * mAcross.dot(pathAcross), mAcross.length2() - reach * reach);
        if (t) {
            const btScalar along = (m + path * *t).dot(axis);
            // The circle test treats the side as endless; a touch beyond either end belongs to the
            // end balls.
            if (along >= 0 && along <= length) keep(t);
        }
    }
    // An end ball's entry may lie within the grown side, but the side is then entered earlier and
    // keep retains the smaller t.
    keep(EnterBall(a, reach));
    keep(EnterBall(b, reach));
    return best;
}

std::optional<SphereSweepHit> SphereSweep::Cast(const btCollisionObject& object) const {
    const btCollisionShape* shape = object.getCollisionShape();
    btVector3 a, b;
    btScalar shapeRadius;
    if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        a = b = object.getWorldTransform().getOrigin();
        shapeRadius = static_cast<const btSphereShape*>(shape)->getRadius();
    } else {
        CapsuleEnds(object, a, b);
        shapeRadius = static_cast<const btCapsuleShape*>(shape)->getRadius();
    }
    const std::optional<btScalar> t = EnterCapsule(a, b, _radius + shapeRadius);
    if (!t) return std::nullopt;
    const btVector3 center = _from.lerp(_to, *t);
    const btVector3 core = NearestOnSegment(a, b, center);
    const btVector3 toCenter = center - core;
    // With both radii close to zero the centre can land on the core itself, leaving no direction;
    // the normal then points back along the path.
    const btVector3 normal = toCenter.fuzzyZero() ? (_from - _to).normalized() : toCenter.normalized();
    // The point is on the target's surface, so it uses the target's radius alone. With radii 1 and
    // 0.5 and a target at x = 5, a centre stopped at 3.5 gives x = 4.
    return SphereSweepHit{*t, core + normal * shapeRadius, normal};
}

}  // namespace Engine
