#pragma once

// Bullet's side of the physics world. Only the physics module's sources include this header.
#include <btBulletDynamicsCommon.h>

#include <bit>
#include <memory>
#include <vector>

#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/CapsuleBoxAlgorithm.h"
#include "engine/physics/internal/DynamicsWorld.h"
#include "engine/physics/internal/RagdollJoint.h"

namespace Engine {

inline btVector3 ToBullet(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline Vector3 FromBullet(const btVector3& v) {
    return Vector3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBullet(const Quaternion& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quaternion FromBullet(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}
inline btTransform ToBullet(const Vector3& position, const Quaternion& rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}

// A collider's Bullet shape; triangle meshes keep their arrays alive here.
struct ColliderShape {
    std::unique_ptr<btCollisionShape> shape;
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
};

struct BodyRecord;

struct ColliderRecord {
    Collider* component;
    Transform* transform;
    // Enable order: overlap results follow it.
    uint64_t order;
    std::unique_ptr<ColliderShape> shape;
    Collider::ShapeKey key{};
    Vector3 scale{1};
    // Part of this body's compound shape ...
    BodyRecord* owner = nullptr;
    // ... or a collision object of its own (static scenery, triggers, meshes that follow a body).
    std::unique_ptr<btCollisionObject> object;
    uint64_t seenVersion = 0;
    bool dirty = true;
    // Whether its pose must be checked on its own (not the same object as its body).
    bool watchPose = false;
};

struct BodyRecord {
    Rigidbody* component;
    Transform* transform;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderRecord*> children;
    // From the transform to Bullet's body frame, which sits at the centre of mass: the compound's
    // children are placed in that frame.
    btVector3 centerOfMass{0, 0, 0};
    // Join order: the list of bodies keeps it.
    uint64_t order = 0;
    uint64_t seenVersion = 0;
    int depth = 0;
    bool kinematicInWorld = false;
    bool massDirty = true;
    // One of a ragdoll's limbs.
    bool limb = false;
    // A kinematic body's pose before the last step, and that step's length (0 once its velocity is
    // worked out): see DynamicsWorld.
    btTransform kinematicFrom;
    btScalar kinematicStep = 0;

    // The velocity Bullet would have given a kinematic body at its last step, into the body.
    void SettleVelocity();
};

struct JointRecord {
    CharacterJoint* component;
    // The joint object's own body, looked up again whenever bodies came or went.
    Rigidbody* own = nullptr;
    uint64_t seenBodyChanges = ~uint64_t{0};
    btRigidBody* a = nullptr;
    btRigidBody* b = nullptr;
    std::unique_ptr<RagdollJoint> constraint;
};

// Tells what a Bullet collision object stands for.
enum ObjectKind { BodyObject = 1, ColliderObject = 2 };

// Pairs as the collision groups allow, except two limbs of one ragdoll: its joints hold those apart,
// and their contacts would only cost the solver.
struct LimbPairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

// The colliders on some layers, kept for queries that see only those (an enemy looking for the player).
struct LayerMembers {
    uint32_t layers = 0;
    // The counts of collider and layer changes when the records were gathered.
    uint64_t colliderChanges = 0;
    uint64_t layerChanges = 0;
    // In enable order.
    std::vector<ColliderRecord*> records;
};

struct PhysicsState {
    explicit PhysicsState(const PhysicsSettings& settings);
    ~PhysicsState();

    // Brings Bullet up to date with the components: new and changed shapes, moved transforms. A query
    // passes its layers, and whether it sees bodies: moved objects it cannot see wait for a later sync.
    void Sync(LayerMask layers = LayerMask(~0u), bool bodiesSeen = true);
    // Joints only matter to the solver: brought up to date before each step.
    void SyncJoints();
    void Step(float dt);
    // Bullet's contact test of the overlap probe, placed beforehand; a query of few layers looks only at
    // the colliders on them instead of the whole broadphase.
    void ContactTest(btCollisionWorld::ContactResultCallback& callback, LayerMask layers);
    // After a step: the moved bodies' poses into their transforms, parents before children.
    void WriteBack();
    void RebuildRestingTree();

    void AddBody(Rigidbody& component);
    // Without `refreshHierarchy` (the object is being torn down) colliders below are not revisited.
    void RemoveBody(BodyRecord& record, bool refreshHierarchy);
    void ApplySettings(BodyRecord& record);
    void AddCollider(Collider& component);
    void RemoveCollider(ColliderRecord& record);
    void AddJoint(CharacterJoint& component);
    void RemoveJoint(JointRecord& record);
    void MarkDirty(ColliderRecord& record);

    // The collider behind a hit: `child` is the compound child index for bodies.
    static ColliderRecord* Resolve(const btCollisionObject* object, int child);
    // The record of the collider's rigid body, if that body is in the world.
    static BodyRecord* AttachedRecord(const Collider& collider);
    // Bullet's pools of contact manifolds and pair algorithms, made up front.
    static btDefaultCollisionConstructionInfo CollisionPools();

    const PhysicsSettings& settings;
    btDefaultCollisionConfiguration configuration{CollisionPools()};
    CapsuleBoxAlgorithm::CreateFunc capsuleBox{false};
    CapsuleBoxAlgorithm::CreateFunc boxCapsule{true};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration, bodies};
    LimbPairFilter limbPairs;

    std::vector<std::unique_ptr<BodyRecord>> bodies;
    std::vector<std::unique_ptr<ColliderRecord>> colliders;
    std::vector<std::unique_ptr<JointRecord>> joints;
    std::vector<ColliderRecord*> dirty;
    // Some body's mass or shape waits for the next sync.
    bool massPending = true;
    // Transform::Changes() when the last sync finished: queries in between find nothing to do.
    uint64_t syncedChanges = 0;
    // The same for the last query that saw only some layers: a bot asks many rays of one frame.
    uint32_t maskedLayers = 0;
    uint64_t maskedChanges = ~uint64_t{0};
    // The same for a sync of the colliders on no body alone.
    uint32_t unbodiedLayers = 0;
    uint64_t unbodiedChanges = ~uint64_t{0};
    uint64_t nextOrder = 0;
    uint64_t nextBodyOrder = 0;
    // Counts bodies joining and leaving.
    uint64_t bodyChanges = 0;
    // Counts colliders joining and leaving.
    uint64_t colliderChanges = 0;
    Vector3 appliedGravity{0};
    // Within a step's own sync, where Bullet refits moved bodies next.
    bool stepping = false;
    // Leaves in Bullet's resting tree when it was last built afresh (or fewest since).
    int restingLeavesBuilt = 0;
    // Few enough layers that a query of them is best answered collider by collider.
    static bool FewLayers(LayerMask layers) { return std::popcount(layers.value) <= 4; }
    // An overlap query's sphere and its object, kept: they hold nothing of one query for the next.
    btSphereShape overlapSphere{1};
    btCollisionObject overlapProbe;
    // An overlap query's finds, kept so that a query does not allocate.
    std::vector<ColliderRecord*> overlapFound;

private:
    const std::vector<ColliderRecord*>& MembersOf(LayerMask layers);
    // Moved bodies and colliders into Bullet, those on the given layers: by looking at every one, or
    // for few layers at those layers' members alone.
    void PushPoses(LayerMask layers);
    void PushUnbodiedPoses(LayerMask layers);
    void PushPosesOn(LayerMask layers);
    void PushBodyPose(BodyRecord& record);
    // Wakes the bodies whose bounds meet the object's, as it stood.
    void WakeNeighbours(btCollisionObject& object);
    void PushColliderPose(ColliderRecord& record);
    void Rebuild(ColliderRecord& record);
    void Detach(ColliderRecord& record);
    void ApplyMass(BodyRecord& record);
    // Moves Bullet's body frame to the middle of the colliders, keeping the transform where it is.
    void PlaceCenterOfMass(BodyRecord& record);
    // Swaps the body's Bullet shape (between its compound and a lone child).
    void UseShape(BodyRecord& record, btCollisionShape* shape);
    void ApplyGravity(BodyRecord& record);
    void MarkSubtreeDirty(GameObject& root);
    btTransform ColliderPose(const ColliderRecord& record) const;
    // The body frame in the world as the transform stands.
    static btTransform BodyPose(const BodyRecord& record);

    // The colliders whose poses are checked on their own, in enable order: gathered again once colliders
    // came or went, or were rebuilt (which is when a collider starts or stops being watched).
    const std::vector<ColliderRecord*>& Watched();
    std::vector<ColliderRecord*> watched;
    uint64_t watchedColliderChanges = ~uint64_t{0};
    uint64_t rebuilds = 0;
    uint64_t watchedRebuilds = ~uint64_t{0};
    // A few masks' members; the oldest mask makes way for a new one.
    std::vector<LayerMembers> layerMembers;
    // Kept between calls so that a step or query does not allocate.
    std::vector<BodyRecord*> bodiesToPush;
    std::vector<BodyRecord*> bodiesToWrite;
    std::vector<const btCollisionObject*> probed;
};

}  // namespace Engine
