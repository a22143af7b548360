#include "engine/physics/internal/PhysicsState.h"

#include <algorithm>

#include "engine/physics/internal/PhysicsStateParts.h"

namespace Engine {

using namespace PhysicsParts;

namespace {

// Masks whose members are kept, each for a different query.
constexpr size_t KeptMasks = 4;

}  // namespace

bool LimbPairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
        !(b->m_collisionFilterGroup & a->m_collisionFilterMask)) {
        return false;
    }
    auto ragdollOf = [](const btBroadphaseProxy* proxy) -> const Ragdoll* {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex() != BodyObject) return nullptr;
        return static_cast<const BodyRecord*>(object->getUserPointer())->component->_ragdoll;
    };
    const Ragdoll* ragdoll = ragdollOf(a);
    return !ragdoll || ragdoll != ragdollOf(b);
}

btDefaultCollisionConstructionInfo PhysicsState::CollisionPools() {
    // Bullet's default of 4096 of each is 4 MB held from the start; a level's ragdolls, walls and
    // floor touch in a few hundred places, and any beyond the pools come from the heap as before.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 512;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return pools;
}

PhysicsState::PhysicsState(const PhysicsSettings& physicsSettings) : settings(physicsSettings) {
    // Static objects get their bounds updated when they move; no need to refresh all of them per step.
    world.setForceUpdateAllAabbs(false);
    dispatcher.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &capsuleBox);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &boxCapsule);
    world.getPairCache()->setOverlapFilterCallback(&limbPairs);
    // Five solver passes instead of Bullet's ten: limp limbs need no more to hold to their joints.
    world.getSolverInfo().m_numIterations = 5;
    // Kinematic bodies stay in the moving tree; re-fitting a tenth of it per step keeps queries quick.
    broadphase.m_dupdates = 10;
    // A bound that moves out of its leaf is fattened ahead along its motion by half its own size: an
    // animated limb then outgrows its leaf, and the tree is refitted and searched for new pairs, far
    // less often.
    broadphase.setVelocityPrediction(1);
    world.setGravity(ToBullet(settings.gravity));
    appliedGravity = settings.gravity;
    // Bullet keeps a body awake for two seconds after it came to rest; a settled ragdoll would cost
    // as much as a falling one all that time.
    gDeactivationTime = RestSeconds;
}

PhysicsState::~PhysicsState() {
    for (auto& j : joints) {
        if (j->constraint) world.removeConstraint(j->constraint.get());
        j->component->_record = nullptr;
        j->component->_physics = nullptr;
    }
    for (auto& c : colliders) {
        if (c->object) world.removeCollisionObject(c->object.get());
        c->component->_record = nullptr;
        c->component->_physics = nullptr;
    }
    for (auto& b : bodies) {
        world.removeRigidBody(b->body.get());
        b->component->_record = nullptr;
        b->component->_physics = nullptr;
    }
}

BodyRecord* PhysicsState::AttachedRecord(const Collider& c) {
    Rigidbody* attached = c.AttachedRigidbody();
    return attached ? attached->_record : nullptr;
}

ColliderRecord* PhysicsState::Resolve(const btCollisionObject* object, int child) {
    if (!object) return nullptr;
    if (object->getUserIndex() == ColliderObject)
        return static_cast<ColliderRecord*>(object->getUserPointer());
    const btCollisionShape* shape = object->getCollisionShape();
    if (!shape->isCompound()) return static_cast<ColliderRecord*>(shape->getUserPointer());
    auto* compound = static_cast<const btCompoundShape*>(shape);
    if (child < 0 || child >= compound->getNumChildShapes()) return nullptr;
    return static_cast<ColliderRecord*>(compound->getChildShape(child)->getUserPointer());
}

// ---- frame -----------------------------------------------------------------------------------------

void PhysicsState::Sync(LayerMask layers, bool bodiesSeen) {
    bool all = layers.value == ~0u;
    if (dirty.empty() && !massPending &&
        (Transform::Changes() == syncedChanges ||
         (!all && layers.value == maskedLayers && Transform::Changes() == maskedChanges) ||
         (!bodiesSeen && layers.value == unbodiedLayers && Transform::Changes() == unbodiedChanges))) {
        return;
    }
    if (!bodiesSeen) {
        PushUnbodiedPoses(layers);
    } else if (!all && FewLayers(layers)) {
        PushPosesOn(layers);
    } else {
        PushPoses(layers);
    }
    // Rebuilding may mark more colliders (none today); take the list as it grows.
    for (size_t i = 0; i < dirty.size(); ++i) {
        if (dirty[i]->dirty) Rebuild(*dirty[i]);
    }
    dirty.clear();
    // Only a pending change leaves a body's mass to do.
    if (massPending) {
        for (auto& b : bodies) {
            if (b->massDirty) ApplyMass(*b);
        }
        massPending = false;
    }
    if (!bodiesSeen) {
        unbodiedLayers = layers.value;
        unbodiedChanges = Transform::Changes();
    } else if (all) {
        syncedChanges = Transform::Changes();
    } else {
        maskedLayers = layers.value;
        maskedChanges = Transform::Changes();
    }
}

const std::vector<ColliderRecord*>& PhysicsState::MembersOf(LayerMask layers) {
    auto kept = std::find_if(layerMembers.begin(), layerMembers.end(),
                             [&](const LayerMembers& m) { return m.layers == layers.value; });
    if (kept == layerMembers.end()) {
        if (layerMembers.size() == KeptMasks) layerMembers.pop_back();
        layerMembers.insert(layerMembers.begin(), LayerMembers{layers.value, ~uint64_t{0}, 0, {}});
        kept = layerMembers.begin();
    }
    LayerMembers& m = *kept;
    if (m.colliderChanges != colliderChanges || m.layerChanges != GameObject::LayerChanges()) {
        m.records.clear();
        for (auto& c : colliders) {
            if (layers.Contains(c->component->GetGameObject().Layer())) m.records.push_back(c.get());
        }
        m.colliderChanges = colliderChanges;
        m.layerChanges = GameObject::LayerChanges();
    }
    return m.records;
}

void PhysicsState::PushPoses(LayerMask layers) {
    bool all = layers.value == ~0u;
    auto seen = [&](const ColliderRecord& c) {
        return layers.Contains(c.component->GetGameObject().Layer());
    };
    for (auto& b : bodies) {
        if (b->transform->Version() != b->seenVersion &&
            (all || std::any_of(b->children.begin(), b->children.end(), [&](auto* c) { return seen(*c); })))
            PushBodyPose(*b);
    }
    PushUnbodiedPoses(layers);
}

const std::vector<ColliderRecord*>& PhysicsState::Watched() {
    if (watchedColliderChanges != colliderChanges || watchedRebuilds != rebuilds) {
        watched.clear();
        for (auto& c : colliders) {
            if (c->watchPose) watched.push_back(c.get());
        }
        watchedColliderChanges = colliderChanges;
        watchedRebuilds = rebuilds;
    }
    return watched;
}

void PhysicsState::PushUnbodiedPoses(LayerMask layers) {
    bool all = layers.value == ~0u;
    for (ColliderRecord* c : Watched()) {
        if (!c->dirty && c->transform->Version() != c->seenVersion &&
            (all || layers.Contains(c->component->GetGameObject().Layer())))
            PushColliderPose(*c);
    }
}

void PhysicsState::PushPosesOn(LayerMask layers) {
    const std::vector<ColliderRecord*>& members = MembersOf(layers);
    // The same updates in the same order as PushPoses makes: Bullet's broadphase remembers the order.
    bodiesToPush.clear();
    for (ColliderRecord* c : members) {
        BodyRecord* b = c->owner;
        if (b && b->transform->Version() != b->seenVersion) bodiesToPush.push_back(b);
    }
    std::sort(bodiesToPush.begin(), bodiesToPush.end(),
              [](const BodyRecord* x, const BodyRecord* y) { return x->order < y->order; });
    bodiesToPush.erase(std::unique(bodiesToPush.begin(), bodiesToPush.end()), bodiesToPush.end());
    for (BodyRecord* b : bodiesToPush) PushBodyPose(*b);
    for (ColliderRecord* c : members) {
        if (c->watchPose && !c->dirty && c->transform->Version() != c->seenVersion) PushColliderPose(*c);
    }
}

void PhysicsState::ContactTest(btCollisionWorld::ContactResultCallback& callback, LayerMask layers) {
    btCollisionObject& probe = overlapProbe;
    if (!FewLayers(layers)) {
        world.contactTest(&probe, callback);
        return;
    }
    // The sphere's bounds as its getAabb gives them, without the call.
    const btScalar radius = overlapSphere.getRadius();
    const btVector3 center = probe.getWorldTransform().getOrigin();
    const btVector3 extent(radius, radius, radius);
    const btDbvtVolume bounds = btDbvtVolume::FromMM(center - extent, center + extent);
    probed.clear();
    for (ColliderRecord* c : MembersOf(layers)) {
        btCollisionObject* object = c->object ? c->object.get() : c->owner ? c->owner->body.get() : nullptr;
        auto* proxy = object ? static_cast<btDbvtProxy*>(object->getBroadphaseHandle()) : nullptr;
        // What the broadphase's own test would pass: the bounds it keeps for the object meet the probe's.
        if (!proxy || !Intersect(proxy->leaf->volume, bounds) || !callback.needsCollision(proxy)) continue;
        // A body with several colliders on these layers is one object to Bullet.
        if (std::find(probed.begin(), probed.end(), object) != probed.end()) continue;
        probed.push_back(object);
        world.contactPairTest(&probe, object, callback);
    }
}

void PhysicsState::Step(float dt) {
    if (settings.gravity != appliedGravity) {
        appliedGravity = settings.gravity;
        world.setGravity(ToBullet(settings.gravity));
        for (auto& b : bodies) ApplyGravity(*b);
    }
    stepping = true;
    Sync();
    stepping = false;
    SyncJoints();
    // One step of exactly dt: a zero sub-step count makes Bullet take the given length as it is.
    world.stepSimulation(dt, 0);
    RebuildRestingTree();
    WriteBack();
}

void PhysicsState::RebuildRestingTree() {
    // Bodies that stop moving join Bullet's tree of resting objects one by one, which leaves it deep and
    // lopsided; once it has grown by a quarter, building it afresh keeps queries shallow.
    btDbvt& resting = broadphase.m_sets[1];
    // Leaves that woke up do not count toward the growth.
    restingLeavesBuilt = std::min(restingLeavesBuilt, resting.m_leaves);
    if (resting.m_leaves < restingLeavesBuilt + restingLeavesBuilt / 4 + 16) return;
    // Halved all the way down: Bullet's default pairs up the last 128 leaves bottom-up, which makes
    // deeper, costlier branches for queries.
    resting.optimizeTopDown(2);
    restingLeavesBuilt = resting.m_leaves;
}

void PhysicsState::WriteBack() {
    std::vector<BodyRecord*>& moved = bodiesToWrite;
    moved.clear();
    // Every body that is not kinematic, without looking through the kinematic ones.
    const btAlignedObjectArray<btRigidBody*>& moving = world.MovingBodies();
    for (int i = 0; i < moving.size(); ++i) {
        if (!moving[i]->isActive()) continue;
        auto* b = static_cast<BodyRecord*>(moving[i]->getUserPointer());
        b->depth = DepthOf(*b->transform);
        moved.push_back(b);
    }
    // Writing a parent moves its children, so parents go first; within a depth, in the list's join order
    // (as a stable sort keeps it, without the buffer one allocates).
    std::sort(moved.begin(), moved.end(), [](const BodyRecord* x, const BodyRecord* y) {
        return x->depth != y->depth ? x->depth < y->depth : x->order < y->order;
    });
    // One batch: a limb written after its parent is already marked, and so is the body below it.
    const uint64_t batch = Transform::NewPoseBatch();
    for (BodyRecord* b : moved) {
        const btTransform& pose = b->body->getWorldTransform();
        btVector3 origin = pose.getOrigin() - pose.getBasis() * b->centerOfMass;
        b->transform->SetPositionAndRotation(FromBullet(origin), FromBullet(pose.getRotation()), batch);
    }
    for (BodyRecord* b : moved) b->seenVersion = b->transform->Version();
}

}  // namespace Engine
