#pragma once

// A capsule against a box, worked out exactly: Bullet has no algorithm of its own for the pair and
// sends it through its general convex one (GJK), the costliest part of a ragdoll lying on the ground.
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <btBulletCollisionCommon.h>

namespace Engine {

class CapsuleBoxAlgorithm : public btActivatingCollisionAlgorithm {
public:
    // A contact as Bullet's manifold takes it: the normal points from the box to the capsule, the point
    // is on the box's surface, and a negative distance is the depth of the overlap.
    struct Contact {
        btVector3 normalOnBox;
        btVector3 pointOnBox;
        btScalar distance;
    };
    // The closest points, if no farther apart than `maxDistance`, with the shapes as Bullet sees them:
    // the box is its inner box rounded by its margin, the capsule its segment widened by its radius.
    // Like Bullet's own pairs it reports one point a step; the manifold gathers a resting capsule's
    // others as it settles.
    static bool Closest(const btCapsuleShape& capsule, const btTransform& capsulePose, const btBoxShape& box,
                        const btTransform& boxPose, btScalar maxDistance, Contact& out);

    CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                        const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                        bool swapped);
    ~CapsuleBoxAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) override;
    btScalar calculateTimeOfImpact(btCollisionObject* body0, btCollisionObject* body1,
                                   const btDispatcherInfo& dispatchInfo,
                                   btManifoldResult* resultOut) override;
    void getAllContactManifolds(btManifoldArray& manifolds) override;

    // Registered for capsule-box; `swapped` for box-capsule.
    struct CreateFunc : public btCollisionAlgorithmCreateFunc {
        explicit CreateFunc(bool swapped);
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
    };

private:
    // Always made capsule first, box second: the contacts are then the box's, as the manifold has them.
    btPersistentManifold* _manifold = nullptr;
    bool _ownManifold = false;
    bool _swapped;
};

}  // namespace Engine
