/*
 * Takes over four stages of Bullet's step: two are replaced outright, and two do some groundwork
 * before handing on to Bullet. The poses of kinematic bodies are recorded early, and the solving
 * stage turns them into velocities for those bodies that take part in a contact or a joint.
 * Refitting bounds edits the broadphase's proxies and lists directly, so it depends on how
 * btDbvtBroadphase arranges them.
 */
#include "engine/physics/internal/DynamicsWorld.h"

#include "engine/physics/internal/PhysicsState.h"
#include "engine/physics/internal/PhysicsStateParts.h"
#include "engine/physics/internal/RagdollJoint.h"

namespace Engine {

namespace {

// The broadphase's lists of proxies by stage, kept as Bullet keeps them: new ones go first.
void Unlink(btDbvtProxy& proxy, btDbvtProxy*& list) {
    // Without a predecessor the proxy is the head of its list, so the root itself moves on; `list`
    // is a reference so that the change reaches it.
    if (proxy.links[0]) {
        proxy.links[0]->links[1] = proxy.links[1];
    } else {
        list = proxy.links[1];
    }
    if (proxy.links[1]) proxy.links[1]->links[0] = proxy.links[0];
}

void LinkFirst(btDbvtProxy& proxy, btDbvtProxy*& list) {
    proxy.links[0] = nullptr;
    proxy.links[1] = list;
    if (list) list->links[0] = &proxy;
    list = &proxy;
}

// The user index must be tested before the cast: a collider's own object can be kinematic too, but
// its user pointer leads to a ColliderRecord. Settling a body twice is harmless, as the first call
// clears its kinematicStep.
void Settle(const btCollisionObject* object) {
    if (object && object->isKinematicObject() && object->getUserIndex() == BodyObject)
        static_cast<BodyRecord*>(object->getUserPointer())->SettleVelocity();
}

}  // namespace

DynamicsWorld::DynamicsWorld(btDispatcher* dispatcher, btDbvtBroadphase* broadphase,
                             btConstraintSolver* solver, btCollisionConfiguration* configuration,
                             const std::vector<std::unique_ptr<BodyRecord>>& bodies)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration),
      _broadphase(*broadphase),
      _bodies(bodies) {}

void DynamicsWorld::updateAabbs() {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* object = m_collisionObjects[i];
        if (!m_forceUpdateAllAabbs && !object->isActive()) continue;
        // RefitInLeaf does the work as well as the test: false means that it changed nothing and
        // Bullet's path must run.
        if (!object->isKinematicObject() || !RefitInLeaf(*object)) updateSingleAabb(object);
    }
}

bool DynamicsWorld::RefitInLeaf(btCollisionObject& object) {
    auto* proxy = static_cast<btDbvtProxy*>(object.getBroadphaseHandle());
    // STAGECOUNT marks a proxy that Bullet has moved to its tree of resting objects; bringing it
    // back is left to the general path.
    if (!proxy || proxy->stage == btDbvtBroadphase::STAGECOUNT) return false;
    btVector3 min, max;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                              gContactBreakingThreshold);
    min -= threshold;
    max += threshold;
    // Bounds too large to be sound are Bullet's to deal with (it takes them from an object of no mass,
    // as a kinematic body is), as is a leaf they outgrew.
    if ((!object.isStaticObject() && !((max - min).length2() < btScalar(1e12))) ||
        !proxy->leaf->volume.Contain(btDbvtVolume::FromMM(min, max)))
        return false;
    ++_broadphase.m_updates_call;
    // `stage` still names the list the proxy is in, so unlinking comes before it is overwritten.
    // The current stage keeps the proxy in the moving tree, since Bullet retires what stays in the
    // oldest list. The leaf already contains the new bounds and is not touched.
    Unlink(*proxy, _broadphase.m_stageRoots[proxy->stage]);
    proxy->m_aabbMin = min;
    proxy->m_aabbMax = max;
    proxy->stage = _broadphase.m_stageCurrent;
    LinkFirst(*proxy, _broadphase.m_stageRoots[_broadphase.m_stageCurrent]);
    return true;
}

void DynamicsWorld::saveKinematicState(btScalar timeStep) {
    // A kinematicStep of zero means that no velocity is waiting, so a zero step must not be
    // recorded.
    if (timeStep == 0) return;
    for (const auto& record : _bodies) {
        btRigidBody& body = *record->body;
        if (!body.isKinematicObject() || body.getActivationState() == ISLAND_SLEEPING || !body.isInWorld())
            continue;
        // The old pose is saved before it is overwritten, as SettleVelocity compares the two. A
        // body that went from x = 1.0 to 1.1 in 0.02 s gets 5 units a second.
        record->kinematicFrom = body.getInterpolationWorldTransform();
        record->kinematicStep = timeStep;
        body.setInterpolationWorldTransform(body.getWorldTransform());
    }
}

void DynamicsWorld::solveConstraints(btContactSolverInfo& solverInfo) {
    // The islands are known by now. Those held by something, a contact or a joint to a body that does
    // not move under physics, have their ragdoll joints' friction.
    _heldIslands.assign(static_cast<size_t>(m_collisionObjects.size()), false);
    auto hold = [&](const btCollisionObject& object) {
        if (!object.isStaticOrKinematicObject() && object.getIslandTag() >= 0)
            _heldIslands[static_cast<size_t>(object.getIslandTag())] = true;
    };
    auto held = [&](const btCollisionObject& object) {
        return !object.isStaticOrKinematicObject() && object.getIslandTag() >= 0 &&
               _heldIslands[static_cast<size_t>(object.getIslandTag())];
    };
    for (int i = 0; i < m_dispatcher1->getNumManifolds(); ++i) {
        const btPersistentManifold* manifold = m_dispatcher1->getManifoldByIndexInternal(i);
        // A pair whose bounds overlap can keep a manifold without touching; it holds nothing.
        if (manifold->getNumContacts() == 0) continue;
        Settle(manifold->getBody0());
        Settle(manifold->getBody1());
        hold(*manifold->getBody0());
        hold(*manifold->getBody1());
    }
    for (int i = 0; i < m_constraints.size(); ++i) {
        const btTypedConstraint& constraint = *m_constraints[i];
        if (!constraint.isEnabled()) continue;
        const btRigidBody& a = constraint.getRigidBodyA();
        const btRigidBody& b = constraint.getRigidBodyB();
        Settle(&a);
        Settle(&b);
        if (a.isStaticOrKinematicObject()) hold(b);
        if (b.isStaticOrKinematicObject()) hold(a);
    }
    // A separate pass, because a late joint in the list may hold the island of an earlier one. The
    // user type is what makes the cast below valid.
    for (int i = 0; i < m_constraints.size(); ++i) {
        btTypedConstraint& constraint = *m_constraints[i];
        if (constraint.isEnabled() && constraint.getUserConstraintType() == RagdollJoint::UserType) {
            static_cast<RagdollJoint&>(constraint)
                .SetFriction(held(constraint.getRigidBodyA()) || held(constraint.getRigidBodyB()));
        }
    }
    btDiscreteDynamicsWorld::solveConstraints(solverInfo);
}

void DynamicsWorld::updateActivationState(btScalar timeStep) {
    // Bullet counts a body's time at rest with one length for all; a limb's counts faster, so that it
    // sleeps after LimbRestSeconds.
    constexpr btScalar faster = PhysicsParts::RestSeconds / PhysicsParts::LimbRestSeconds - 1;
    for (const auto& record : _bodies) {
        btRigidBody& body = *record->body;
        if (!record->limb || body.isStaticOrKinematicObject() || body.getActivationState() == ISLAND_SLEEPING)
            continue;
        const btScalar speed = body.getLinearSleepingThreshold();
        const btScalar spin = body.getAngularSleepingThreshold();
        // Bullet's own test for rest, made on squares. With rest times of, say, 2 s and 0.5 s,
        // `faster` is 3: three steps are added here and Bullet adds one below, so the limb's clock
        // runs four times as fast. Over either threshold, Bullet sets the clock back to zero.
        if (body.getLinearVelocity().length2() < speed * speed &&
            body.getAngularVelocity().length2() < spin * spin)
            body.setDeactivationTime(body.getDeactivationTime() + timeStep * faster);
    }
    btDiscreteDynamicsWorld::updateActivationState(timeStep);
}

}  // namespace Engine
