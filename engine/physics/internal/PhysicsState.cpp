#include "engine/physics/internal/PhysicsState.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include <LinearMath/btTransformUtil.h>

namespace Engine {

namespace {

// Broadphase groups: static scenery never needs pairs with other static or kinematic objects.
constexpr int DynamicGroup = btBroadphaseProxy::DefaultFilter;
constexpr int StaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int KinematicGroup = btBroadphaseProxy::KinematicFilter;
constexpr int AllGroups = btBroadphaseProxy::AllFilter;

// Sleeping: a body rests once it has moved slower than this for RestSeconds.
constexpr btScalar RestSeconds = 0.3f;
constexpr btScalar SleepSpeed = 0.8f;  // m/s, Bullet's own
constexpr btScalar SleepSpin = 1.0f;   // rad/s, Bullet's own
constexpr btScalar LimbSleepSpin = 2.5f;
// Newton metres: less than gravity's pull on an outstretched arm.
constexpr btScalar JointFriction = 0.5f;
// Masks whose members are kept, each for a different query.
constexpr size_t KeptMasks = 4;

int DepthOf(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.Parent(); p; p = p->Parent()) ++depth;
    return depth;
}

Vector3 AbsScale(const Transform& t) {
    return glm::abs(t.LossyScale());
}

btTransform PoseOf(const Transform& t) {
    return ToBullet(t.Position(), t.Rotation());
}

template <class T>
void EraseRecord(std::vector<std::unique_ptr<T>>& list, const T& record) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &record; });
    if (it != list.end()) list.erase(it);
}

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

// ---- bodies ----------------------------------------------------------------------------------------

void PhysicsState::AddBody(Rigidbody& component) {
    auto record = std::make_unique<BodyRecord>();
    BodyRecord& r = *record;
    r.component = &component;
    r.transform = &component.GetTransform();
    r.compound = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(component._mass, nullptr, r.compound.get());
    info.m_startWorldTransform = PoseOf(*r.transform);
    r.body = std::make_unique<btRigidBody>(info);
    r.body->setUserIndex(BodyObject);
    r.body->setUserPointer(&r);
    r.body->setFlags(r.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    r.seenVersion = r.transform->Version();
    r.depth = DepthOf(*r.transform);
    r.order = nextBodyOrder++;
    component._record = &r;
    massPending = true;
    ++bodyChanges;
    bodies.push_back(std::move(record));
    ApplySettings(r);
    r.body->setLinearVelocity(ToBullet(component._velocity));
    r.body->setAngularVelocity(ToBullet(component._angularVelocity));
    // Colliders below may belong to this body now.
    MarkSubtreeDirty(component.GetGameObject());
}

void BodyRecord::SettleVelocity() {
    if (kinematicStep == 0) return;
    btVector3 linear, angular;
    btTransformUtil::calculateVelocity(kinematicFrom, body->getInterpolationWorldTransform(), kinematicStep,
                                       linear, angular);
    body->setLinearVelocity(linear);
    body->setAngularVelocity(angular);
    body->setInterpolationLinearVelocity(linear);
    body->setInterpolationAngularVelocity(angular);
    kinematicStep = 0;
}

void PhysicsState::RemoveBody(BodyRecord& r, bool refreshHierarchy) {
    r.SettleVelocity();
    for (auto& j : joints) {
        if (j->a == r.body.get() || j->b == r.body.get()) RemoveJoint(*j);
    }
    for (ColliderRecord* child : std::vector<ColliderRecord*>(r.children)) {
        Detach(*child);
        MarkDirty(*child);
    }
    world.removeRigidBody(r.body.get());
    ++bodyChanges;
    r.component->_velocity = FromBullet(r.body->getLinearVelocity());
    r.component->_angularVelocity = FromBullet(r.body->getAngularVelocity());
    r.component->_record = nullptr;
    GameObject* object = refreshHierarchy ? &r.component->GetGameObject() : nullptr;
    EraseRecord(bodies, r);
    // Colliders below may belong to a body further up now.
    if (object) MarkSubtreeDirty(*object);
}

void PhysicsState::ApplySettings(BodyRecord& r) {
    // A limb let go keeps the speed its animation gave it.
    r.SettleVelocity();
    Rigidbody& c = *r.component;
    btRigidBody& body = *r.body;
    bool kinematic = c._isKinematic;
    if (body.isInWorld() && kinematic != r.kinematicInWorld) world.removeRigidBody(&body);
    if (kinematic) {
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bullet counts a body of no mass as static and never puts it to sleep: a kinematic body joins
        // the world asleep, and once its transform moves it, its bounds are refitted at every step.
        body.activate(true);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body.activate(true);
        // Limbs lying against their joint limits tremble a little; that is rest for a ragdoll.
        body.setSleepingThresholds(SleepSpeed, c._ragdoll ? LimbSleepSpin : SleepSpin);
    }
    // Drag slows by e^(-drag) per second, as Bullet's damping does with (1 - damping).
    body.setDamping(1 - std::exp(-std::max(0.0f, c._drag)), 1 - std::exp(-std::max(0.0f, c._angularDrag)));
    auto axis = [&](RigidbodyConstraints flag) { return HasFlag(c._constraints, flag) ? 0.0f : 1.0f; };
    body.setLinearFactor(btVector3(axis(RigidbodyConstraints::FreezePositionX),
                                   axis(RigidbodyConstraints::FreezePositionY),
                                   axis(RigidbodyConstraints::FreezePositionZ)));
    body.setAngularFactor(btVector3(axis(RigidbodyConstraints::FreezeRotationX),
                                    axis(RigidbodyConstraints::FreezeRotationY),
                                    axis(RigidbodyConstraints::FreezeRotationZ)));
    body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
    body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
    ApplyMass(r);
    if (!body.isInWorld()) {
        if (kinematic) {
            world.addRigidBody(&body, KinematicGroup, AllGroups & ~(StaticGroup | KinematicGroup));
        } else {
            world.addRigidBody(&body, DynamicGroup, AllGroups);
        }
        r.kinematicInWorld = kinematic;
    }
    ApplyGravity(r);
}

void PhysicsState::UseShape(BodyRecord& r, btCollisionShape* shape) {
    btRigidBody& body = *r.body;
    if (body.getCollisionShape() == shape) return;
    bool inWorld = body.isInWorld();
    int group = inWorld ? body.getBroadphaseHandle()->m_collisionFilterGroup : 0;
    int mask = inWorld ? body.getBroadphaseHandle()->m_collisionFilterMask : 0;
    if (inWorld) world.removeRigidBody(&body);
    body.setCollisionShape(shape);
    if (inWorld) world.addRigidBody(&body, group, mask);
}

btTransform PhysicsState::BodyPose(const BodyRecord& r) {
    btTransform pose = PoseOf(*r.transform);
    pose.setOrigin(pose * r.centerOfMass);
    return pose;
}

void PhysicsState::PlaceCenterOfMass(BodyRecord& r) {
    // Weighted by the volume of each collider's bounds; a lone collider's centre is exact.
    btCompoundShape& compound = *r.compound;
    btVector3 sum(0, 0, 0);
    btScalar total = 0;
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        btVector3 min, max;
        compound.getChildShape(i)->getAabb(btTransform::getIdentity(), min, max);
        btVector3 size = max - min;
        btScalar volume = std::max<btScalar>(size.x() * size.y() * size.z(), 1e-9f);
        sum += compound.getChildTransform(i).getOrigin() * volume;
        total += volume;
    }
    // No collider: back to the transform's origin.
    btVector3 shift = total > 0 ? sum / total : -r.centerOfMass;
    if (compound.getNumChildShapes() == 1) shift = compound.getChildTransform(0).getOrigin();
    if (shift.length2() < 1e-12f) return;
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        btTransform child = compound.getChildTransform(i);
        child.setOrigin(child.getOrigin() - shift);
        compound.updateChildTransform(i, child, false);
    }
    compound.recalculateLocalAabb();
    r.centerOfMass += shift;
    r.SettleVelocity();
    btTransform pose = BodyPose(r);
    r.body->setWorldTransform(pose);
    r.body->setInterpolationWorldTransform(pose);
}

void PhysicsState::ApplyMass(BodyRecord& r) {
    Rigidbody& c = *r.component;
    btRigidBody& body = *r.body;
    r.massDirty = false;
    PlaceCenterOfMass(r);
    // A lone collider (now at the centre of mass) is the body's shape itself: Bullet sweeps only convex
    // shapes for continuous detection, and a bare shape is cheaper than a compound.
    btCompoundShape& compound = *r.compound;
    bool lone =
        compound.getNumChildShapes() == 1 && compound.getChildTransform(0) == btTransform::getIdentity();
    UseShape(r, lone ? compound.getChildShape(0) : r.compound.get());
    float mass = std::max(c._mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (r.compound->getNumChildShapes() > 0) r.compound->calculateLocalInertia(mass, inertia);
    if (!(inertia.x() > 0 && inertia.y() > 0 && inertia.z() > 0)) {
        // No collider (or a flat one): take a ball of half a metre.
        inertia = btVector3(1, 1, 1) * (0.1f * mass);
    }
    body.setMassProps(c._isKinematic ? 0 : mass, c._isKinematic ? btVector3(0, 0, 0) : inertia);
    body.updateInertiaTensor();
    if (c._collisionDetectionMode == CollisionDetectionMode::ContinuousDynamic &&
        r.compound->getNumChildShapes() > 0) {
        btVector3 min, max;
        r.compound->getAabb(btTransform::getIdentity(), min, max);
        btVector3 extent = max - min;
        float smallest = std::max(0.01f, std::min({extent.x(), extent.y(), extent.z()}));
        body.setCcdMotionThreshold(smallest * 0.5f);
        body.setCcdSweptSphereRadius(smallest * 0.4f);
    } else {
        body.setCcdMotionThreshold(0);
        body.setCcdSweptSphereRadius(0);
    }
    if (body.isInWorld()) world.updateSingleAabb(&body);
    ApplyGravity(r);
}

void PhysicsState::ApplyGravity(BodyRecord& r) {
    r.body->setGravity(r.component->_useGravity ? ToBullet(settings.gravity) : btVector3(0, 0, 0));
}

void PhysicsState::WakeNeighbours(btCollisionObject& object) {
    // Bullet wakes what an awake kinematic body touches, but not what it left behind in one move.
    struct Waker : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (!other->isStaticOrKinematicObject()) other->activate();
            return true;
        }
    } waker;
    if (const btBroadphaseProxy* proxy = object.getBroadphaseHandle())
        broadphase.aabbTest(proxy->m_aabbMin, proxy->m_aabbMax, waker);
}

void PhysicsState::PushBodyPose(BodyRecord& r) {
    btTransform pose = BodyPose(r);
    btRigidBody& body = *r.body;
    body.setWorldTransform(pose);
    // Kinematic bodies keep their previous pose so that Bullet can work out their velocity.
    if (!r.component->_isKinematic) body.setInterpolationWorldTransform(pose);
    if (body.getActivationState() == ISLAND_SLEEPING) WakeNeighbours(body);
    body.activate(true);
    // The step about to run updates the bounds of every awake body itself.
    if (!stepping) world.updateSingleAabb(&body);
    r.seenVersion = r.transform->Version();
    for (ColliderRecord* child : r.children) {
        if (!child->watchPose && AbsScale(*child->transform) != child->scale) MarkDirty(*child);
    }
}

// ---- colliders -------------------------------------------------------------------------------------

void PhysicsState::AddCollider(Collider& component) {
    auto record = std::make_unique<ColliderRecord>();
    record->component = &component;
    record->transform = &component.GetTransform();
    record->order = nextOrder++;
    component._record = record.get();
    dirty.push_back(record.get());
    colliders.push_back(std::move(record));
    ++colliderChanges;
}

void PhysicsState::RemoveCollider(ColliderRecord& r) {
    Detach(r);
    std::erase(dirty, &r);
    r.component->_record = nullptr;
    EraseRecord(colliders, r);
    ++colliderChanges;
}

void PhysicsState::MarkDirty(ColliderRecord& r) {
    if (r.dirty) return;
    r.dirty = true;
    dirty.push_back(&r);
}

void PhysicsState::MarkSubtreeDirty(GameObject& root) {
    for (Collider* c : root.GetComponentsInChildren<Collider>(true)) {
        if (c->_record && c->_physics) MarkDirty(*c->_record);
    }
}

void PhysicsState::Detach(ColliderRecord& r) {
    if (r.owner) {
        BodyRecord& owner = *r.owner;
        UseShape(owner, owner.compound.get());
        owner.compound->removeChildShape(r.shape->shape.get());
        std::erase(owner.children, &r);
        owner.massDirty = true;
        massPending = true;
        r.owner = nullptr;
    }
    if (r.object) {
        world.removeCollisionObject(r.object.get());
        r.object.reset();
    }
    r.shape.reset();
}

btTransform PhysicsState::ColliderPose(const ColliderRecord& r) const {
    Vector3 offset = r.component->Center() * r.transform->LossyScale();
    Quaternion rotation = r.transform->Rotation();
    return ToBullet(r.transform->Position() + rotation * offset, rotation);
}

void PhysicsState::Rebuild(ColliderRecord& r) {
    Detach(r);
    r.dirty = false;
    Collider& c = *r.component;
    r.scale = AbsScale(*r.transform);
    r.key = c.Key();
    r.shape = c.CreateShape(r.scale);
    r.shape->shape->setUserPointer(&r);
    r.seenVersion = r.transform->Version();
    BodyRecord* body = AttachedRecord(c);
    if (body && !c.IsTrigger() && c.IsConvex()) {
        r.owner = body;
        r.watchPose = body->transform != r.transform;
        // On the body's own object the offset is exact, so that a centred collider can stand alone.
        btTransform relative =
            r.watchPose ? BodyPose(*body).inverse() * ColliderPose(r)
                        : btTransform(btQuaternion::getIdentity(),
                                      ToBullet(c.Center() * r.transform->LossyScale()) - body->centerOfMass);
        body->compound->addChildShape(relative, r.shape->shape.get());
        body->children.push_back(&r);
        body->massDirty = true;
        massPending = true;
        return;
    }
    r.watchPose = true;
    r.object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *r.object;
    object.setCollisionShape(r.shape->shape.get());
    object.setUserIndex(ColliderObject);
    object.setUserPointer(&r);
    object.setWorldTransform(ColliderPose(r));
    int flags = body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.IsTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    if (body) {
        object.setActivationState(DISABLE_DEACTIVATION);
        world.addCollisionObject(&object, KinematicGroup, AllGroups & ~(StaticGroup | KinematicGroup));
    } else {
        // Scenery never wakes anything: a pair of it and a sleeping body costs nothing.
        object.setActivationState(ISLAND_SLEEPING);
        world.addCollisionObject(&object, StaticGroup, AllGroups & ~(StaticGroup | KinematicGroup));
    }
}

void PhysicsState::PushColliderPose(ColliderRecord& r) {
    r.seenVersion = r.transform->Version();
    // Moved into or out of a body's hierarchy, or rescaled: build afresh.
    BodyRecord* body = AttachedRecord(*r.component);
    BodyRecord* owner = body && !r.component->IsTrigger() && r.component->IsConvex() ? body : nullptr;
    bool followsBody = r.object && r.object->isKinematicObject();
    bool placed = r.owner == owner && (owner || followsBody == (body != nullptr));
    if (!placed || AbsScale(*r.transform) != r.scale) {
        MarkDirty(r);
        return;
    }
    if (r.owner) {
        btCompoundShape& compound = *r.owner->compound;
        btTransform relative = BodyPose(*r.owner).inverse() * ColliderPose(r);
        for (int i = 0; i < compound.getNumChildShapes(); ++i) {
            if (compound.getChildShape(i) == r.shape->shape.get())
                compound.updateChildTransform(i, relative, true);
        }
        world.updateSingleAabb(r.owner->body.get());
    } else {
        // Scenery sleeps: what rested on it must notice that it moved.
        if (r.object->isStaticObject()) WakeNeighbours(*r.object);
        r.object->setWorldTransform(ColliderPose(r));
        world.updateSingleAabb(r.object.get());
    }
}

// ---- joints ----------------------------------------------------------------------------------------

void PhysicsState::AddJoint(CharacterJoint& component) {
    auto record = std::make_unique<JointRecord>();
    record->component = &component;
    component._record = record.get();
    joints.push_back(std::move(record));
}

void PhysicsState::RemoveJoint(JointRecord& r) {
    if (r.constraint) world.removeConstraint(r.constraint.get());
    r.constraint.reset();
    r.a = nullptr;
    r.b = nullptr;
}

void PhysicsState::SyncJoints() {
    for (auto& j : joints) {
        CharacterJoint& c = *j->component;
        if (j->seenBodyChanges != bodyChanges) {
            j->own = c.GetComponent<Rigidbody>();
            j->seenBodyChanges = bodyChanges;
        }
        Rigidbody* own = j->own;
        Rigidbody* other = c.connectedBody.Get();
        btRigidBody* a = own && own->_record ? own->_record->body.get() : nullptr;
        btRigidBody* b = other && other->_record && other != own ? other->_record->body.get() : nullptr;
        if (a == j->a && b == j->b) {
            // Between two kinematic bodies (a standing ragdoll) a joint has nothing to hold.
            if (j->constraint)
                j->constraint->setEnabled(!a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject());
            continue;
        }
        RemoveJoint(*j);
        if (!a || !b) continue;
        j->a = a;
        j->b = b;
        // The joint frame: x the twist axis, y the swing axis made square to it.
        Transform& t = c.GetTransform();
        btVector3 twist = ToBullet(glm::length(c.axis) > 0 ? t.TransformDirection(c.axis) : t.Right());
        twist.normalize();
        btVector3 swing = ToBullet(t.TransformDirection(c.swingAxis));
        swing -= twist * twist.dot(swing);
        btVector3 third;
        if (swing.fuzzyZero()) btPlaneSpace1(twist, swing, third);
        swing.normalize();
        third = twist.cross(swing);
        btMatrix3x3 basis(twist.x(), swing.x(), third.x(), twist.y(), swing.y(), third.y(), twist.z(),
                          swing.z(), third.z());
        btTransform frame(basis, ToBullet(t.TransformPoint(c.anchor)));
        // Bullet measures the second body's frame in the first's the other way round: this body goes
        // first, so that its angles are its own turn against the connected body. Bullet's older
        // six-axis joint, not its spring one: it works out its rows in about half the time, and a
        // turn's friction and limit share one row instead of taking two.
        j->constraint = std::make_unique<btGeneric6DofConstraint>(
            *a, *b, a->getWorldTransform().inverse() * frame, b->getWorldTransform().inverse() * frame, true);
        btGeneric6DofConstraint& joint = *j->constraint;
        joint.setLinearLowerLimit(btVector3(0, 0, 0));
        joint.setLinearUpperLimit(btVector3(0, 0, 0));
        auto radians = [](float degrees) { return static_cast<btScalar>(degrees * Math::Deg2Rad); };
        float low = std::min(c.lowTwistLimit, c.highTwistLimit);
        float high = std::max(c.lowTwistLimit, c.highTwistLimit);
        // The middle angle of Bullet's x-y-z decomposition must stay short of a right angle.
        float swing1 = std::clamp(c.swing1Limit, 0.0f, 85.0f);
        float swing2 = std::clamp(c.swing2Limit, 0.0f, 180.0f);
        joint.setAngularLowerLimit(btVector3(radians(low), radians(-swing1), radians(-swing2)));
        joint.setAngularUpperLimit(btVector3(radians(high), radians(swing1), radians(swing2)));
        // A little friction in every joint, as slack muscles have: limbs still fall, but come to rest
        // instead of trembling against their limits.
        for (int angle = 0; angle < 3; ++angle) {
            btRotationalLimitMotor& motor = *joint.getRotationalLimitMotor(angle);
            motor.m_enableMotor = true;
            motor.m_targetVelocity = 0;
            motor.m_maxMotorForce = JointFriction;
        }
        world.addConstraint(j->constraint.get(), true);
    }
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

bool PhysicsState::FewLayers(LayerMask layers) {
    return std::popcount(layers.value) <= 4;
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

void PhysicsState::PushUnbodiedPoses(LayerMask layers) {
    bool all = layers.value == ~0u;
    for (auto& c : colliders) {
        if (c->watchPose && !c->dirty && c->transform->Version() != c->seenVersion &&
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

void PhysicsState::ContactTest(btCollisionObject& probe, btCollisionWorld::ContactResultCallback& callback,
                               LayerMask layers) {
    if (!FewLayers(layers)) {
        world.contactTest(&probe, callback);
        return;
    }
    btVector3 min, max;
    probe.getCollisionShape()->getAabb(probe.getWorldTransform(), min, max);
    const btDbvtVolume bounds = btDbvtVolume::FromMM(min, max);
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
    for (auto& b : bodies) {
        if (!b->component->_isKinematic && b->body->isActive()) {
            b->depth = DepthOf(*b->transform);
            moved.push_back(b.get());
        }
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
