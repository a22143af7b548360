#include "engine/physics/internal/RagdollJoint.h"

namespace Engine {

namespace {

// The x-y-z angles of a turn, as Bullet's six-axis joint takes them apart.
btVector3 AnglesOf(const btMatrix3x3& m) {
    const btScalar sinY = m[2][0];
    // Straight up or down the first and last angles are one; the first takes it all.
    if (!(sinY < btScalar(1))) return btVector3(btAtan2(m[0][1], m[1][1]), SIMD_HALF_PI, 0);
    if (!(sinY > btScalar(-1))) return btVector3(-btAtan2(m[0][1], m[1][1]), -SIMD_HALF_PI, 0);
    return btVector3(btAtan2(-m[2][1], m[2][2]), btAsin(sinY), btAtan2(-m[1][0], m[0][0]));
}

}  // namespace

RagdollJoint::RagdollJoint(btRigidBody& a, btRigidBody& b, const btTransform& frameInA,
                           const btTransform& frameInB, const btVector3& lowAngles,
                           const btVector3& highAngles, btScalar friction)
    : btTypedConstraint(D6_CONSTRAINT_TYPE, a, b),
      _frameInA(frameInA),
      _frameInB(frameInB),
      _friction(friction) {
    setUserConstraintType(UserType);
    for (int i = 0; i < 3; ++i) {
        _limits[i].low = btNormalizeAngle(lowAngles[i]);
        _limits[i].high = btNormalizeAngle(highAngles[i]);
    }
    Measure();
}

void RagdollJoint::Measure() {
    const btTransform& transA = m_rbA.getCenterOfMassTransform();
    const btTransform& transB = m_rbB.getCenterOfMassTransform();
    _jointA = transA * _frameInA;
    _jointB = transB * _frameInB;
    const btMatrix3x3 intoA = _jointA.getBasis().inverse();
    const btVector3 offset = intoA * (_jointB.getOrigin() - _jointA.getOrigin());
    for (int i = 0; i < 3; ++i) {
        // The point is locked: any offset is an error to take back.
        _offsets[i].limit = offset[i] < 0 ? 2 : offset[i] > 0 ? 1 : 0;
        _offsets[i].error = _offsets[i].limit ? offset[i] : btScalar(0);
    }
    _angles = AnglesOf(intoA * _jointB.getBasis());
    // The axes whose turn rates are the three angles' rates.
    const btVector3 axis0 = _jointB.getBasis().getColumn(0);
    const btVector3 axis2 = _jointA.getBasis().getColumn(2);
    _axes[1] = axis2.cross(axis0);
    _axes[0] = _axes[1].cross(axis2);
    _axes[2] = axis0.cross(_axes[1]);
    for (btVector3& axis : _axes) axis.normalize();
    // The point's rows share out their correction by the bodies' masses.
    const btScalar inverseA = m_rbA.getInvMass();
    const btScalar inverseB = m_rbB.getInvMass();
    _hasStaticBody = inverseA < SIMD_EPSILON || inverseB < SIMD_EPSILON;
    const btScalar inverseSum = inverseA + inverseB;
    _factA = inverseSum > btScalar(0) ? inverseB / inverseSum : btScalar(0.5f);
    _factB = btScalar(1) - _factA;
    for (int i = 0; i < 3; ++i) {
        Angle& angle = _limits[i];
        // Taken the short way round to the nearer limit, so that its error is under half a turn.
        const btScalar value = btAdjustAngleToLimits(_angles[i], angle.low, angle.high);
        angle.limit = 0;
        if (angle.low > angle.high) continue;
        if (value < angle.low) {
            angle.limit = 1;
            angle.error = value - angle.low;
        } else if (value > angle.high) {
            angle.limit = 2;
            angle.error = value - angle.high;
        }
    }
}

void RagdollJoint::getInfo1(btConstraintInfo1* info) {
    Measure();
    // An angle has its friction or its limit; the point a row for each axis it is off.
    info->m_numConstraintRows = 0;
    for (const Angle& angle : _limits) info->m_numConstraintRows += _frictionOn || angle.limit ? 1 : 0;
    for (const Offset& offset : _offsets) info->m_numConstraintRows += offset.limit ? 1 : 0;
    info->nub = 6 - info->m_numConstraintRows;
}

void RagdollJoint::getInfo2(btConstraintInfo2* info) {
    // Angles first: the six-axis joint's order when it offsets its frames, steadier at the limits.
    int row = 0;
    for (int i = 0; i < 3; ++i) {
        if (_frictionOn || _limits[i].limit) AngleRow(*info, row++, _limits[i], _axes[i]);
    }
    for (int i = 0; i < 3; ++i) {
        if (_offsets[i].limit) OffsetRow(*info, row++, i);
    }
}

void RagdollJoint::AngleRow(const btConstraintInfo2& info, int row, const Angle& angle,
                            const btVector3& axis) const {
    const int s = row * info.rowskip;
    for (int k = 0; k < 3; ++k) {
        info.m_J1angularAxis[s + k] = axis[k];
        info.m_J2angularAxis[s + k] = -axis[k];
    }
    const btScalar cfm = info.cfm[0];
    btScalar error = 0;
    info.cfm[s] = cfm;
    if (!angle.limit) {
        // Friction: a motor held at no speed, up to the friction's torque.
        info.m_constraintError[s] = error;
        info.m_lowerLimit[s] = -_friction / info.fps;
        info.m_upperLimit[s] = _friction / info.fps;
        return;
    }
    // At a limit, the limit's row alone: it stops the turn and takes back the error.
    const btScalar k = info.fps * info.erp;
    error += -k * angle.error;
    info.m_constraintError[s] = error;
    if (angle.low == angle.high) {
        info.m_lowerLimit[s] = -SIMD_INFINITY;
        info.m_upperLimit[s] = SIMD_INFINITY;
    } else if (angle.limit == 1) {
        info.m_lowerLimit[s] = 0;
        info.m_upperLimit[s] = SIMD_INFINITY;
    } else {
        info.m_lowerLimit[s] = -SIMD_INFINITY;
        info.m_upperLimit[s] = 0;
    }
}

void RagdollJoint::OffsetRow(const btConstraintInfo2& info, int row, int index) const {
    const int s = row * info.rowskip;
    const btVector3 axis = _jointA.getBasis().getColumn(index);
    for (int k = 0; k < 3; ++k) {
        info.m_J1linearAxis[s + k] = axis[k];
        info.m_J2linearAxis[s + k] = -axis[k];
    }
    // The lever arms from each body to the joint, with the error shared out between them so that a
    // light limb moves more than the heavy one it hangs on.
    const btVector3 relB = _jointB.getOrigin() - m_rbB.getCenterOfMassTransform().getOrigin();
    const btVector3 projB = axis * relB.dot(axis);
    const btVector3 orthoB = relB - projB;
    const btVector3 relA = _jointA.getOrigin() - m_rbA.getCenterOfMassTransform().getOrigin();
    const btVector3 projA = axis * relA.dot(axis);
    const btVector3 orthoA = relA - projA;
    const Offset& offset = _offsets[index];
    // The six-axis joint's sums, term for term, so that the rows keep its bits (a -0 among them).
    const btScalar desired = offset.error - offset.error;
    const btVector3 totalDist = projA + axis * desired - projB;
    btVector3 armA = (orthoA + totalDist * _factA).cross(axis);
    btVector3 armB = (orthoB - totalDist * _factB).cross(axis);
    // Held still by its two other angles' limits against a fixed body, the limb cannot turn its way
    // out of the error either.
    if (_hasStaticBody && _limits[(index + 1) % 3].limit && _limits[(index + 2) % 3].limit) {
        armA *= _factA;
        armB *= _factB;
    }
    for (int k = 0; k < 3; ++k) {
        info.m_J1angularAxis[s + k] = armA[k];
        info.m_J2angularAxis[s + k] = -armB[k];
    }
    const btScalar k = info.fps * info.erp;
    btScalar error = 0;
    error += k * offset.error;
    info.m_constraintError[s] = error;
    info.cfm[s] = info.cfm[0];
    info.m_lowerLimit[s] = -SIMD_INFINITY;
    info.m_upperLimit[s] = SIMD_INFINITY;
}

}  // namespace Engine
