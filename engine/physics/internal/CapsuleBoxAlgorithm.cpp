/*
 * Collides a capsule with a box in Bullet, adding at most one contact per call. The capsule is
 * treated as a segment with a radius and the box as an inner box with a margin, so Closest needs
 * just the nearest points of segment and inner box. CreateFunc builds the algorithm in the
 * dispatcher's memory, the constructor takes a manifold, processCollision fills it and the
 * destructor gives it back. The manifold holds the capsule first and the box second, whichever
 * order the pair came in, and normals point from the box to the capsule.
 */
#include "engine/physics/internal/CapsuleBoxAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include <algorithm>
#include <limits>
#include <new>

namespace Engine {

namespace {

// Below this gap the segment counts as meeting the inner box: a normal from so short a gap is noise.
constexpr btScalar kTouching = btScalar(1e-5);

// The nearest point of the box to p; a point inside comes back unchanged, which makes its distance
// zero.
btVector3 Clamped(const btVector3& p, const btVector3& half) {
    return {std::clamp(p.x(), -half.x(), half.x()), std::clamp(p.y(), -half.y(), half.y()),
            std::clamp(p.z(), -half.z(), half.z())};
}

// The t in [0, 1] where the segment p + t d comes closest to the box [-half, half], exactly: between
// the t where it crosses a face plane, the squared distance is one quadratic, minimised in closed form.
btScalar ClosestParameter(const btVector3& p, const btVector3& d, const btVector3& half, btScalar& squared) {
    // Room for both ends and six crossings, two faces on each of three axes.
    btScalar breaks[8] = {0, 1};
    int count = 2;
    for (int i = 0; i < 3; ++i) {
        // A segment parallel to these faces never crosses them, and the division would fail.
        if (d[i] == 0) continue;
        for (const btScalar side : {-half[i], half[i]}) {
            const btScalar t = (side - p[i]) / d[i];
            // Crossings at the ends are left out, since 0 and 1 are already in the list.
            if (!(t > 0 && t < 1)) continue;
            // Kept in order as they come: at most six.
            int k = count++;
            for (; k > 0 && breaks[k - 1] > t; --k) breaks[k] = breaks[k - 1];
            breaks[k] = t;
        }
    }
    squared = std::numeric_limits<btScalar>::max();
    btScalar best = 0;
    for (int k = 0; k + 1 < count; ++k) {
        const btScalar from = breaks[k], to = breaks[k + 1];
        // No face plane is crossed within a span, so its middle tells for the whole span which
        // side of the box each axis is on.
        const btScalar middle = (from + to) / 2;
        // The span's squared distance is a t^2 + 2 b t + c over the axes it lies outside on.
        btScalar a = 0, b = 0;
        for (int i = 0; i < 3; ++i) {
            const btScalar x = p[i] + middle * d[i];
            if (x > half[i]) {
                b += (p[i] - half[i]) * d[i];
            } else if (x < -half[i]) {
                b += (p[i] + half[i]) * d[i];
            } else {
                continue;
            }
            a += d[i] * d[i];
        }
        // The quadratic is lowest at -b / a, held within the span. When a is 0 the distance does
        // not change along the span, so its start will do. For half extents of 1, p = (-3, 2, 0)
        // and d = (4, 0, 0), the first span is 0 to 0.5 with a = 16 and b = -8, giving t = 0.5.
        const btScalar t = a > 0 ? std::clamp(-b / a, from, to) : from;
        const btVector3 q = p + t * d;
        const btScalar s = (q - Clamped(q, half)).length2();
        // Equal distances keep the earlier span's result.
        if (s < squared) {
            squared = s;
            best = t;
        }
    }
    return best;
}

}  // namespace

bool CapsuleBoxAlgorithm::Closest(const btCapsuleShape& capsule, const btTransform& capsulePose,
                                  const btBoxShape& box, const btTransform& boxPose, btScalar maxDistance,
                                  Contact& out) {
    const btScalar margin = box.getMargin();
    // The surfaces meet when the segment is this far from the inner box: the capsule's radius plus
    // the box's margin.
    const btScalar reach = capsule.getRadius() + margin;
    const btVector3 half = box.getHalfExtentsWithoutMargin();
    // The capsule's segment in the box's frame.
    const btTransform toBox = boxPose.inverseTimes(capsulePose);
    btVector3 tip(0, 0, 0);
    tip[capsule.getUpAxis()] = capsule.getHalfHeight();
    // Working in the box's frame turns its faces into plain limits on each axis.
    const btVector3 ends[2] = {toBox(-tip), toBox(tip)};
    const btVector3 along = ends[1] - ends[0];

    btScalar squared = 0;
    const btScalar t = ClosestParameter(ends[0], along, half, squared);
    const btVector3 closest = ends[0] + t * along;
    if (squared > kTouching * kTouching) {
        const btScalar gap = btSqrt(squared);
        // Too far apart to report; out is left untouched.
        if (gap - reach > maxDistance) return false;
        const btVector3 onInner = Clamped(closest, half);
        const btVector3 normal = (closest - onInner) / gap;
        // The point moves out by the margin onto the real surface, and the distance is negative
        // when the shapes overlap. A gap of 0.3 with radius 0.25 and margin 0.04 gives 0.01.
        out = {boxPose.getBasis() * normal, boxPose * (onInner + normal * margin), gap - reach};
        return true;
    }
    // The segment meets the inner box: out along the face normal that frees it soonest.
    btScalar push = std::numeric_limits<btScalar>::max();
    int face = 0;
    btScalar side = 1;
    for (int i = 0; i < 3; ++i) {
        for (const btScalar s : {btScalar(-1), btScalar(1)}) {
            // How far the segment must move along this face normal until its deeper end is level
            // with the face. With a half extent of 1 and ends at 0.5 and 2, the positive side
            // needs 0.5 and the negative side 3.
            const btScalar needed = half[i] - std::min(s * ends[0][i], s * ends[1][i]);
            if (needed < push) {
                push = needed;
                face = i;
                side = s;
            }
        }
    }
    // The end that lies deepest behind the chosen face carries the contact.
    const btVector3& deepest = side * ends[0][face] < side * ends[1][face] ? ends[0] : ends[1];
    // The end may stick out past the other faces, so it is brought back onto the box before being
    // lifted to the outer face.
    btVector3 point = Clamped(deepest, half);
    point[face] = side * (half[face] + margin);
    btVector3 normal(0, 0, 0);
    normal[face] = side;
    // Freeing the segment is not enough: the radius and the margin must clear as well, so a push
    // of 0.5 with a reach of 0.29 gives -0.79.
    out = {boxPose.getBasis() * normal, boxPose * point, -(push + reach)};
    return true;
}

CapsuleBoxAlgorithm::CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                         const btCollisionObjectWrapper* body0,
                                         const btCollisionObjectWrapper* body1, bool swapped)
    : btActivatingCollisionAlgorithm(info, body0, body1), _swapped(swapped) {
    const btCollisionObject* capsule = (swapped ? body1 : body0)->getCollisionObject();
    const btCollisionObject* box = (swapped ? body0 : body1)->getCollisionObject();
    // A pair that is filtered out gets no manifold, and processCollision then does nothing.
    if (m_dispatcher->needsCollision(capsule, box)) {
        _manifold = m_dispatcher->getNewManifold(capsule, box);
        _ownManifold = true;
    }
}

CapsuleBoxAlgorithm::~CapsuleBoxAlgorithm() {
    // The manifold came from the dispatcher and would stay in its list if it were not released
    // here.
    if (_ownManifold && _manifold) m_dispatcher->releaseManifold(_manifold);
}

void CapsuleBoxAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                           const btCollisionObjectWrapper* body1, const btDispatcherInfo&,
                                           btManifoldResult* resultOut) {
    if (!_manifold) return;
    const btCollisionObjectWrapper* capsule = _swapped ? body1 : body0;
    const btCollisionObjectWrapper* box = _swapped ? body0 : body1;
    // The result adds its points to this manifold, so it must be set before addContactPoint.
    resultOut->setPersistentManifold(_manifold);
    Contact contact;
    // The breaking threshold is the largest gap reported, so a contact may exist shortly before
    // the surfaces touch.
    const bool found =
        Closest(*static_cast<const btCapsuleShape*>(capsule->getCollisionShape()),
                capsule->getWorldTransform(), *static_cast<const btBoxShape*>(box->getCollisionShape()),
                box->getWorldTransform(), _manifold->getContactBreakingThreshold(), contact);
    if (found) resultOut->addContactPoint(contact.normalOnBox, contact.pointOnBox, contact.distance);
    // Points from earlier steps stay in the manifold beside the new one. Refreshing drops those
    // that have drifted apart, and it runs without a new contact too, so that a separating pair
    // loses its old points.
    if (_ownManifold && _manifold->getNumContacts()) resultOut->refreshContactPoints();
}

btScalar CapsuleBoxAlgorithm::calculateTimeOfImpact(btCollisionObject*, btCollisionObject*,
                                                    const btDispatcherInfo&, btManifoldResult*) {
    // No continuous collision for the pair, as for Bullet's own primitive pairs.
    return 1;
}

void CapsuleBoxAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    // Bullet collects manifolds through this call; a filtered pair adds none.
    if (_manifold && _ownManifold) manifolds.push_back(_manifold);
}

CapsuleBoxAlgorithm::CreateFunc::CreateFunc(bool swapped) {
    // True for the table entry where the box comes first; the flag is passed on to each algorithm
    // created.
    m_swapped = swapped;
}

btCollisionAlgorithm* CapsuleBoxAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    // The dispatcher owns this memory and frees it itself, so the object is built in place and
    // must not be deleted.
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleBoxAlgorithm));
    return new (memory) CapsuleBoxAlgorithm(info, body0, body1, m_swapped);
}

}  // namespace Engine
