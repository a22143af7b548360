#include "engine/physics/internal/DynamicsWorld.h"

#include "engine/physics/internal/PhysicsState.h"

namespace Engine {

namespace {

void Settle(const btCollisionObject* object) {
    if (object && object->isKinematicObject() && object->getUserIndex() == BodyObject)
        static_cast<BodyRecord*>(object->getUserPointer())->SettleVelocity();
}

}  // namespace

DynamicsWorld::DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                             btConstraintSolver* solver, btCollisionConfiguration* configuration,
                             const std::vector<std::unique_ptr<BodyRecord>>& bodies)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), _bodies(bodies) {}

void DynamicsWorld::saveKinematicState(btScalar timeStep) {
    if (timeStep == 0) return;
    for (const auto& record : _bodies) {
        btRigidBody& body = *record->body;
        if (!body.isKinematicObject() || body.getActivationState() == ISLAND_SLEEPING || !body.isInWorld())
            continue;
        record->kinematicFrom = body.getInterpolationWorldTransform();
        record->kinematicStep = timeStep;
        body.setInterpolationWorldTransform(body.getWorldTransform());
    }
}

void DynamicsWorld::solveConstraints(btContactSolverInfo& solverInfo) {
    for (int i = 0; i < m_dispatcher1->getNumManifolds(); ++i) {
        const btPersistentManifold* manifold = m_dispatcher1->getManifoldByIndexInternal(i);
        if (manifold->getNumContacts() == 0) continue;
        Settle(manifold->getBody0());
        Settle(manifold->getBody1());
    }
    for (int i = 0; i < m_constraints.size(); ++i) {
        const btTypedConstraint& constraint = *m_constraints[i];
        if (!constraint.isEnabled()) continue;
        Settle(&constraint.getRigidBodyA());
        Settle(&constraint.getRigidBodyB());
    }
    btDiscreteDynamicsWorld::solveConstraints(solverInfo);
}

}  // namespace Engine
