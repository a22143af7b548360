#pragma once

// Bullet's dynamics world with the kinematic bodies' velocities worked out only where they are read.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace Engine {

struct BodyRecord;

class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    // `bodies` is every body in the world; it may still be empty (being made) when the world is.
    DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* configuration,
                  const std::vector<std::unique_ptr<BodyRecord>>& bodies);

protected:
    // Bullet works out every awake kinematic body's velocity from its last two poses at each step,
    // though only the solver and a few readers ever use it: the poses are kept and the velocity waits
    // for its first reader (BodyRecord::SettleVelocity), with the very numbers Bullet would give.
    void saveKinematicState(btScalar timeStep) override;
    // The solver reads the velocities of the kinematic bodies in its contacts and joints.
    void solveConstraints(btContactSolverInfo& solverInfo) override;

private:
    const std::vector<std::unique_ptr<BodyRecord>>& _bodies;
};

}  // namespace Engine
