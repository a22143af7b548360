#pragma once

// The joint between two ragdoll limbs: a ball-and-socket joint with three angle limits and a little
// friction in every turn, as Bullet's older six-axis joint gives it with its linear axes locked and a
// motor of no speed on each angle. The same rows, worked out once a step for this one set-up instead of
// through the six-axis joint's general paths.
#include <btBulletDynamicsCommon.h>

namespace Engine {

class RagdollJoint final : public btTypedConstraint {
public:
    // Frames as the bodies' local frames of the joint: x the twist, y and z the swings (radians, in
    // Bullet's x-y-z angle order). `friction` is the most torque, in N m, that a turn's friction gives.
    RagdollJoint(btRigidBody& a, btRigidBody& b, const btTransform& frameInA, const btTransform& frameInB,
                 const btVector3& lowAngles, const btVector3& highAngles, btScalar friction);

    // Bullet's user type of these joints, to tell them among a world's constraints.
    static constexpr int UserType = 0x5241;

    // Friction brings limbs to rest where the ragdoll lies on something or hangs from it; in free flight
    // it would only slow limbs that cannot rest there, at the cost of three rows. On from the start.
    void SetFriction(bool on) { _frictionOn = on; }

    void getInfo1(btConstraintInfo1* info) override;
    void getInfo2(btConstraintInfo2* info) override;
    // Nothing to tune from outside: the solver's own softness and error reduction hold.
    void setParam(int, btScalar, int) override {}
    btScalar getParam(int, int) const override { return 0; }

private:
    struct Angle {
        btScalar low;
        btScalar high;
        // 0 within the limits, 1 below the low one, 2 above the high one.
        int limit = 0;
        btScalar error = 0;
    };
    struct Offset {
        // 0 on the locked point, else 1 or 2 as the six-axis joint tells them apart.
        int limit = 0;
        btScalar error = 0;
    };

    void Measure();
    void AngleRow(const btConstraintInfo2& info, int row, const Angle& angle, const btVector3& axis) const;
    void OffsetRow(const btConstraintInfo2& info, int row, int index) const;

    btTransform _frameInA;
    btTransform _frameInB;
    btScalar _friction;
    bool _frictionOn = true;
    Angle _limits[3];
    Offset _offsets[3];
    // Worked out before each step's rows.
    btTransform _jointA;
    btTransform _jointB;
    btVector3 _angles;
    btVector3 _axes[3];
    btScalar _factA = 0.5f;
    btScalar _factB = 0.5f;
    bool _hasStaticBody = false;
};

}  // namespace Engine
