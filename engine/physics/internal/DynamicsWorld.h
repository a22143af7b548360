#pragma once

// Bullet's dynamics world with less per-step work for kinematic bodies: their velocities worked out
// only where read, their bounds refitted the short way where they can be.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace Engine {

struct BodyRecord;

class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    // `bodies` is every body in the world; it may still be empty (being made) when the world is.
    DynamicsWorld(btDispatcher* dispatcher, btDbvtBroadphase* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* configuration,
                  const std::vector<std::unique_ptr<BodyRecord>>& bodies);

    // Bullet's refit of every awake object's bounds, with a short way for a kinematic one whose bounds
    // stay inside their leaf of the moving tree (an animated limb, mostly): the same bounds and the same
    // bookkeeping as Bullet's, without its general path.
    void updateAabbs() override;
    // The bodies that Bullet moves itself, as it keeps them: those of some mass, which no kinematic
    // body has here.
    const btAlignedObjectArray<btRigidBody*>& MovingBodies() const { return m_nonStaticRigidBodies; }

protected:
    // Bullet works out every awake kinematic body's velocity from its last two poses at each step,
    // though only the solver and a few readers ever use it: the poses are kept and the velocity waits
    // for its first reader (BodyRecord::SettleVelocity), with the very numbers Bullet would give.
    void saveKinematicState(btScalar timeStep) override;
    // The solver reads the velocities of the kinematic bodies in its contacts and joints. A ragdoll's
    // joints get their friction only while something holds it (see RagdollJoint).
    void solveConstraints(btContactSolverInfo& solverInfo) override;
    // Ragdoll limbs come to rest sooner than other bodies.
    void updateActivationState(btScalar timeStep) override;

private:
    // Whether the object's new bounds fit its leaf, and if so, made its own as Bullet would.
    bool RefitInLeaf(btCollisionObject& object);

    btDbvtBroadphase& _broadphase;
    const std::vector<std::unique_ptr<BodyRecord>>& _bodies;
    // By island tag: whether something holds the island this step. Kept to spare allocations.
    std::vector<bool> _heldIslands;
};

}  // namespace Engine
