/*
 * Compares the solver rows of the engine's ragdoll joint with those of Bullet's six-axis joint set
 * up to the same limits. For each pose, a parent and a limb are placed so that their joint frames
 * differ by a known turn and shift. Both joints are then built on the same two bodies and asked
 * for their rows, once with friction and once without. Neither joint is added to a world or
 * solved; only the numbers they would hand the solver are compared.
 */
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/physics/internal/RagdollJoint.h"

using namespace Engine;

namespace {

// Both joints get this same bound: the six-axis joint as its motors' greatest force, the ragdoll
// joint as its friction.
constexpr btScalar Friction = 0.5f;

btScalar Radians(btScalar degrees) {
    return degrees * SIMD_PI / 180;
}

// One pose of a limb against the limb it hangs on, and the joint's limits (twist, swing 1, swing 2).
struct JointCase {
    const char* name;
    btVector3 turn;  // the limb's x-y-z angles against its parent, degrees
    // Added to the joint's world position, so it is measured along the world's axes.
    btVector3 shift{0, 0, 0};
    btVector3 low{0, -5, -5};
    btVector3 high{140, 5, 5};
    // A fixed parent is built with mass 0, which Bullet treats as a static body.
    bool fixedParent = false;
};

// The rows a joint gives the solver, laid out as Bullet's solver lays them out.
struct Rows {
    btAlignedObjectArray<btSolverConstraint> rows;
    int count = 0;

    explicit Rows(btTypedConstraint& joint) {
        btTypedConstraint::btConstraintInfo1 sizes;
        // This has to come before getInfo2: Bullet's six-axis joint works out its pose and which
        // limits are active here, and then fills its rows from that.
        joint.getInfo1(&sizes);
        count = sizes.m_numConstraintRows;
        // Six rows are the most needed, three for the point and three for the angles. The resize
        // must come before any address is taken below, since it may move the storage.
        rows.resize(6);
        for (int i = 0; i < rows.size(); ++i) {
            // Entries a joint leaves unwritten must read as zero, or the comparison would see
            // leftover memory.
            std::memset(static_cast<void*>(&rows[i]), 0, sizeof(btSolverConstraint));
            rows[i].m_lowerLimit = -SIMD_INFINITY;
            rows[i].m_upperLimit = SIMD_INFINITY;
        }
        btTypedConstraint::btConstraintInfo2 info;
        info.fps = 50;
        // Bullet turns an error into a correcting speed by fps times erp, here 50 * 0.2 = 10 per
        // second. A point 0.01 apart thus asks for a speed of 0.1.
        info.erp = 0.2f;
        info.m_J1linearAxis = rows[0].m_contactNormal1.m_floats;
        info.m_J1angularAxis = rows[0].m_relpos1CrossNormal.m_floats;
        info.m_J2linearAxis = rows[0].m_contactNormal2.m_floats;
        info.m_J2angularAxis = rows[0].m_relpos2CrossNormal.m_floats;
        // The stride counts scalars, not bytes: part k of row i is written at index i * rowskip +
        // k from the pointers into row 0.
        info.rowskip = sizeof(btSolverConstraint) / sizeof(btScalar);
        info.m_constraintError = &rows[0].m_rhs;
        rows[0].m_cfm = 0;
        info.cfm = &rows[0].m_cfm;
        info.m_lowerLimit = &rows[0].m_lowerLimit;
        info.m_upperLimit = &rows[0].m_upperLimit;
        info.m_numIterations = 5;
        info.m_damping = 1;
        joint.getInfo2(&info);
    }
};

void ExpectVector(const btVector3& found, const btVector3& expected, const char* what, int row) {
    for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(found[k], expected[k]) << what << " of row " << row;
}

void ExpectSameRows(const Rows& found, const Rows& expected) {
    // With different counts the rows would not pair up, so the comparison stops here.
    ASSERT_EQ(found.count, expected.count);
    for (int i = 0; i < expected.count; ++i) {
        const btSolverConstraint& e = expected.rows[i];
        const btSolverConstraint& f = found.rows[i];
        ExpectVector(f.m_contactNormal1, e.m_contactNormal1, "limb's linear part", i);
        ExpectVector(f.m_relpos1CrossNormal, e.m_relpos1CrossNormal, "limb's angular part", i);
        ExpectVector(f.m_contactNormal2, e.m_contactNormal2, "parent's linear part", i);
        ExpectVector(f.m_relpos2CrossNormal, e.m_relpos2CrossNormal, "parent's angular part", i);
        EXPECT_FLOAT_EQ(f.m_rhs, e.m_rhs) << "error of row " << i;
        EXPECT_FLOAT_EQ(f.m_cfm, e.m_cfm) << "softness of row " << i;
        EXPECT_EQ(f.m_lowerLimit, e.m_lowerLimit) << "lower bound of row " << i;
        EXPECT_EQ(f.m_upperLimit, e.m_upperLimit) << "upper bound of row " << i;
    }
}

}  // namespace

// A ragdoll joint must give the very rows of Bullet's six-axis joint with its point locked, its angles
// limited and, with friction, a motor of no speed on each angle.
TEST(RagdollJointTest, GivesTheRowsOfTheSixAxisJointItStandsFor) {
    // In the half-round case, -170 degrees is 170 below the low limit of 0. Taken the other way
    // round it is 190, only 50 past the high limit of 140, so the high one holds.
    const JointCase cases[] = {
        {"as it was made", {0, 0, 0}},
        {"bent within its limits, the point pulled apart", {60, 2, -3}, {0.01f, -0.02f, 0.005f}},
        {"bent past its high limit", {150, 0, 0}},
        {"bent the wrong way and sideways", {-20, 0, 9}, {0, 0.01f, 0}},
        {"twisted half round: the nearer limit holds", {-170, 3, 0}},
        {"against two limits on a fixed parent",
         {-20, 8, 0},
         {0.02f, 0, -0.01f},
         {0, -5, -5},
         {140, 5, 5},
         true},
        {"off a swing that has no play", {30, 4, 0}, {0, 0, 0.01f}, {0, 0, -5}, {140, 0, 5}},
    };
    btBoxShape shape(btVector3(0.1f, 0.3f, 0.1f));
    for (const JointCase& c : cases) {
        SCOPED_TRACE(c.name);
        btVector3 inertia;
        shape.calculateLocalInertia(2, inertia);
        btRigidBody parent(c.fixedParent ? 0 : 3, nullptr, &shape,
                           c.fixedParent ? btVector3(0, 0, 0) : inertia);
        btRigidBody limb(2, nullptr, &shape, inertia);
        // Turned and away from the origin, the parent's axes differ from the world's, so a row
        // written in the wrong frame shows up.
        parent.setWorldTransform(btTransform(btQuaternion(btVector3(0, 1, 0), 0.4f), btVector3(1, 2, 3)));
        // The joint sits between the two, turned a little against the parent's own frame.
        const btTransform inParent(btQuaternion(btVector3(1, 0, 1).normalized(), 0.3f),
                                   btVector3(0, -0.3f, 0));
        btMatrix3x3 turn;
        turn.setEulerZYX(Radians(c.turn.x()), Radians(c.turn.y()), Radians(c.turn.z()));
        const btTransform joint = parent.getWorldTransform() * inParent;
        const btTransform inLimb(btQuaternion(btVector3(0, 0, 1), -0.2f), btVector3(0, 0.3f, 0));
        // Undoing inLimb places the body so that its joint frame, not its centre, lands on the
        // turned and shifted joint.
        limb.setWorldTransform(btTransform(joint.getBasis() * turn, joint.getOrigin() + c.shift) *
                               inLimb.inverse());
        const btVector3 low(Radians(c.low.x()), Radians(c.low.y()), Radians(c.low.z()));
        const btVector3 high(Radians(c.high.x()), Radians(c.high.y()), Radians(c.high.z()));

        // The limb's turn is measured against the parent: the limb goes first. Without friction, the
        // six-axis joint's motors are off.
        for (bool friction : {true, false}) {
            SCOPED_TRACE(friction ? "with friction" : "without friction");
            btGeneric6DofConstraint sixAxis(limb, parent, inLimb, inParent, true);
            // Equal lower and upper limits lock an axis, which holds the point in place.
            sixAxis.setLinearLowerLimit(btVector3(0, 0, 0));
            sixAxis.setLinearUpperLimit(btVector3(0, 0, 0));
            sixAxis.setAngularLowerLimit(low);
            sixAxis.setAngularUpperLimit(high);
            // A motor with a target speed of 0 resists turning up to its greatest force, which is
            // what friction does. An angle within its limits has a row only while this motor is
            // on.
            for (int angle = 0; angle < 3; ++angle) {
                btRotationalLimitMotor& motor = *sixAxis.getRotationalLimitMotor(angle);
                motor.m_enableMotor = friction;
                motor.m_targetVelocity = 0;
                motor.m_maxMotorForce = Friction;
            }
            RagdollJoint ours(limb, parent, inLimb, inParent, low, high, Friction);
            ours.SetFriction(friction);
            ExpectSameRows(Rows(ours), Rows(sixAxis));
        }
    }
}
