// Character joints: the Bullet constraints between ragdoll limbs.
#include <algorithm>

#include "engine/physics/internal/PhysicsState.h"

namespace Engine {

namespace {

// A little friction in every joint, as slack muscles have: limbs still fall, but come to rest instead of
// trembling against their limits. Newton metres: less than gravity's pull on an outstretched arm.
constexpr btScalar JointFriction = 0.5f;

}  // namespace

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
        // first, so that its angles are its own turn against the connected body.
        auto radians = [](float degrees) { return static_cast<btScalar>(degrees * Math::Deg2Rad); };
        float low = std::min(c.lowTwistLimit, c.highTwistLimit);
        float high = std::max(c.lowTwistLimit, c.highTwistLimit);
        // The middle angle of the x-y-z decomposition must stay short of a right angle.
        float swing1 = std::clamp(c.swing1Limit, 0.0f, 85.0f);
        float swing2 = std::clamp(c.swing2Limit, 0.0f, 180.0f);
        j->constraint = std::make_unique<RagdollJoint>(
            *a, *b, a->getWorldTransform().inverse() * frame, b->getWorldTransform().inverse() * frame,
            btVector3(radians(low), radians(-swing1), radians(-swing2)),
            btVector3(radians(high), radians(swing1), radians(swing2)), JointFriction);
        world.addConstraint(j->constraint.get(), true);
    }
}

}  // namespace Engine
