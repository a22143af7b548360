// Rigidbodies: their Bullet bodies, settings, mass and poses.
#include <cmath>

#include <LinearMath/btTransformUtil.h>

#include "engine/physics/internal/PhysicsState.h"
#include "engine/physics/internal/PhysicsStateParts.h"

namespace Engine {

using namespace PhysicsParts;

namespace {

btTransform PoseOf(const Transform& t) {
    const Transform::WorldPose pose = t.Pose();
    return ToBullet(pose.position, pose.rotation);
}

}  // namespace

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
        r.limb = c._ragdoll != nullptr;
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
    const btTransform pose = BodyPose(r);
    btRigidBody& body = *r.body;
    body.setWorldTransform(pose);
    // Kinematic bodies keep their previous pose so that Bullet can work out their velocity.
    if (!r.component->_isKinematic) body.setInterpolationWorldTransform(pose);
    if (body.getActivationState() == ACTIVE_TAG) {
        // What activating an awake body comes to, without the call at every push.
        body.setDeactivationTime(0);
    } else {
        if (body.getActivationState() == ISLAND_SLEEPING) WakeNeighbours(body);
        body.activate(true);
    }
    // The step about to run updates the bounds of every awake body itself.
    if (!stepping) world.updateSingleAabb(&body);
    r.seenVersion = r.transform->Version();
    for (ColliderRecord* child : r.children) {
        if (!child->watchPose && AbsScale(*child->transform) != child->scale) MarkDirty(*child);
    }
}

}  // namespace Engine
