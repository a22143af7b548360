#include "engine/physics/internal/RayCaster.h"

#include <cmath>
#include <vector>

namespace Engine {

namespace {

// Where a ray from `from` along `path` (both relative to the centre) first comes within `radius` of
// the centre, for a start outside; the axis taken out of both makes the round side of a cylinder.
std::optional<btScalar> EnterRound(const btVector3& from, const btVector3& path, btScalar radius) {
    const btScalar length2 = path.length2();
    const btScalar along = -from.dot(path);
    if (length2 <= SIMD_EPSILON * SIMD_EPSILON || along <= 0) return std::nullopt;
    const btScalar length = std::sqrt(length2);
    // Measured along the unit direction, so that long rays keep their precision.
    const btScalar closest = along / length;
    const btScalar offset2 = (from + path * (along / length2)).length2();
    const btScalar chord2 = radius * radius - offset2;
    if (chord2 < 0) return std::nullopt;
    return (closest - std::sqrt(chord2)) / length;
}

std::optional<ShapeRayHit> IntersectBall(btScalar radius, const btVector3& from, const btVector3& path) {
    if (from.length2() <= radius * radius) return std::nullopt;
    const std::optional<btScalar> t = EnterRound(from, path, radius);
    if (!t || *t > 1) return std::nullopt;
    return ShapeRayHit{*t, (from + path * *t) / radius};
}

std::optional<ShapeRayHit> IntersectBox(const btVector3& half, const btVector3& from, const btVector3& path) {
    btScalar entry = -BT_LARGE_FLOAT;
    btScalar exit = BT_LARGE_FLOAT;
    int face = -1;
    bool inside = true;
    for (int axis = 0; axis < 3; ++axis) {
        const btScalar start = from[axis];
        inside = inside && std::abs(start) <= half[axis];
        if (path[axis] == 0) {
            if (std::abs(start) > half[axis]) return std::nullopt;
            continue;
        }
        btScalar near = (-half[axis] - start) / path[axis];
        btScalar far = (half[axis] - start) / path[axis];
        if (near > far) std::swap(near, far);
        if (near > entry) {
            entry = near;
            face = axis;
        }
        exit = std::min(exit, far);
    }
    if (inside || face < 0 || entry > exit || entry < 0 || entry > 1) return std::nullopt;
    btVector3 normal(0, 0, 0);
    normal[face] = path[face] > 0 ? -1 : 1;
    return ShapeRayHit{entry, normal};
}

std::optional<ShapeRayHit> IntersectCapsule(btScalar radius, btScalar halfHeight, int upAxis,
                                            const btVector3& from, const btVector3& path) {
    // The nearest point of the axis segment to the start.
    btVector3 core(0, 0, 0);
    core[upAxis] = btClamped(from[upAxis], -halfHeight, halfHeight);
    if ((from - core).length2() <= radius * radius) return std::nullopt;
    // Starting outside every part, the first part the ray enters is where it enters the capsule.
    std::optional<ShapeRayHit> best;
    btVector3 across = from;
    btVector3 pathAcross = path;
    across[upAxis] = 0;
    pathAcross[upAxis] = 0;
    if (across.length2() > radius * radius) {
        const std::optional<btScalar> t = EnterRound(across, pathAcross, radius);
        if (t && *t <= 1 && std::abs(from[upAxis] + path[upAxis] * *t) <= halfHeight)
            best = ShapeRayHit{*t, (across + pathAcross * *t) / radius};
    }
    for (btScalar end : {-halfHeight, halfHeight}) {
        btVector3 center(0, 0, 0);
        center[upAxis] = end;
        const std::optional<ShapeRayHit> cap = IntersectBall(radius, from - center, path);
        if (cap && (!best || cap->fraction < best->fraction)) best = cap;
    }
    return best;
}

// What btCollisionWorld::rayTest offers each object the broadphase finds (its callback is private to it),
// with the narrow phase of primitive shapes answered here.
struct BroadphaseRay : btBroadphaseRayCallback {
    btVector3 from;
    btVector3 to;
    btCollisionWorld::RayResultCallback& result;

    BroadphaseRay(const btVector3& rayFrom, const btVector3& rayTo,
                  btCollisionWorld::RayResultCallback& callback)
        : from(rayFrom), to(rayTo), result(callback) {
        const btVector3 direction = (to - from).normalized();
        for (int axis = 0; axis < 3; ++axis) {
            m_rayDirectionInverse[axis] =
                direction[axis] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / direction[axis];
            m_signs[axis] = m_rayDirectionInverse[axis] < 0;
        }
        m_lambda_max = direction.dot(to - from);
    }

    // Offers a hit as Bullet's convex narrow phase does: only nearer ones, the normal in world space.
    void Offer(const btCollisionObject* object, const btCollisionShape& shape, const btTransform& pose,
               btCollisionWorld::LocalShapeInfo* part) {
        const std::optional<ShapeRayHit> hit = RayCaster::Intersect(shape, pose, from, to);
        if (!hit || hit->fraction >= result.m_closestHitFraction) return;
        btCollisionWorld::LocalRayResult local(object, part, hit->normal, hit->fraction);
        result.addSingleResult(local, true);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (result.m_closestHitFraction == 0) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!result.needsCollision(object->getBroadphaseHandle())) return true;
        const btCollisionShape& shape = *object->getCollisionShape();
        const btTransform& pose = object->getWorldTransform();
        if (RayCaster::Handles(shape)) {
            Offer(object, shape, pose, nullptr);
            return true;
        }
        if (shape.isCompound() && Handled(static_cast<const btCompoundShape&>(shape))) {
            const auto& compound = static_cast<const btCompoundShape&>(shape);
            for (int child = 0; child < compound.getNumChildShapes(); ++child) {
                // Bullet names the child of a compound hit in the triangle index.
                btCollisionWorld::LocalShapeInfo part{-1, child};
                Offer(object, *compound.getChildShape(child), pose * compound.getChildTransform(child),
                      &part);
            }
            return true;
        }
        const btTransform start(btMatrix3x3::getIdentity(), from);
        const btTransform end(btMatrix3x3::getIdentity(), to);
        btCollisionWorld::rayTestSingle(start, end, object, &shape, pose, result);
        return true;
    }

    static bool Handled(const btCompoundShape& compound) {
        for (int child = 0; child < compound.getNumChildShapes(); ++child)
            if (!RayCaster::Handles(*compound.getChildShape(child))) return false;
        return true;
    }
};

// Bullet's walk of one of the broadphase's trees (btDbvt::rayTestInternal), in the same order, but past
// the nearest hit so far it looks no further: nothing there could be nearer.
void Walk(const btDbvt& tree, BroadphaseRay& ray, std::vector<const btDbvtNode*>& stack) {
    if (!tree.m_root) return;
    stack.assign(1, tree.m_root);
    btVector3 bounds[2];
    // A hit at the very start: nothing can be nearer.
    while (!stack.empty() && ray.result.m_closestHitFraction > 0) {
        const btDbvtNode* node = stack.back();
        stack.pop_back();
        // A little beyond, for the rounding between the bounds' and the shapes' own arithmetic.
        const btScalar reach = ray.m_lambda_max * ray.result.m_closestHitFraction * btScalar(1.00001) + 1e-4f;
        bounds[0] = node->volume.Mins();
        bounds[1] = node->volume.Maxs();
        btScalar entry = 1;
        if (!btRayAabb2(ray.from, ray.m_rayDirectionInverse, ray.m_signs, bounds, entry, 0, reach)) continue;
        if (node->isinternal()) {
            stack.push_back(node->childs[0]);
            stack.push_back(node->childs[1]);
        } else {
            ray.process(static_cast<const btBroadphaseProxy*>(node->data));
        }
    }
}

}  // namespace

void RayCaster::Cast(const btDbvtBroadphase& broadphase, const btVector3& from, const btVector3& to,
                     btCollisionWorld::RayResultCallback& callback, bool restingFirst) {
    // Kept between rays, so that a ray does not allocate.
    thread_local std::vector<const btDbvtNode*> stack;
    BroadphaseRay ray(from, to, callback);
    // The moving objects' tree, then the resting one, as Bullet's broadphase walks them.
    const int first = restingFirst ? 1 : 0;
    Walk(broadphase.m_sets[first], ray, stack);
    Walk(broadphase.m_sets[1 - first], ray, stack);
}

bool RayCaster::Handles(const btCollisionShape& shape) {
    const int type = shape.getShapeType();
    return type == SPHERE_SHAPE_PROXYTYPE || type == BOX_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
}

std::optional<ShapeRayHit> RayCaster::Intersect(const btCollisionShape& shape, const btTransform& pose,
                                                const btVector3& from, const btVector3& to) {
    // In the shape's own frame, where the fraction along the ray is the same.
    const btVector3 start = pose.invXform(from);
    const btVector3 path = pose.invXform(to) - start;
    std::optional<ShapeRayHit> hit;
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            hit = IntersectBall(static_cast<const btSphereShape&>(shape).getRadius(), start, path);
            break;
        case BOX_SHAPE_PROXYTYPE:
            hit = IntersectBox(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), start, path);
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            hit = IntersectCapsule(capsule.getRadius(), capsule.getHalfHeight(), capsule.getUpAxis(), start,
                                   path);
            break;
        }
        default:
            break;
    }
    if (hit) hit->normal = pose.getBasis() * hit->normal;
    return hit;
}

}  // namespace Engine
