/*
 * Keeps a joint listed with the physics world while it is enabled: OnEnable adds it, and OnDisable
 * or the destructor takes it out.
 */
#include "engine/physics/CharacterJoint.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

CharacterJoint::~CharacterJoint() {
    // `_physics` is not cleared on disable, so a joint disabled and then destroyed calls Remove
    // twice; Remove has to accept a joint it no longer holds.
    if (_physics) _physics->Remove(*this);
}

void CharacterJoint::OnEnable() {
    _physics = &GetGameObject().GetWorld().GetSystem<PhysicsWorld>();
    _physics->Add(*this);
}

void CharacterJoint::OnDisable() {
    if (_physics) _physics->Remove(*this);
}

void CharacterJoint::Describe(FieldBuilder<CharacterJoint>& f) {
    f.Field("connectedBody", &CharacterJoint::connectedBody)
        .Field("anchor", &CharacterJoint::anchor)
        .Field("axis", &CharacterJoint::axis)
        .Field("swingAxis", &CharacterJoint::swingAxis)
        .Field("lowTwistLimit", &CharacterJoint::lowTwistLimit)
        .Field("highTwistLimit", &CharacterJoint::highTwistLimit)
        .Field("swing1Limit", &CharacterJoint::swing1Limit)
        .Field("swing2Limit", &CharacterJoint::swing2Limit);
}

}  // namespace Engine
