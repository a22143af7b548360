#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Engine {

class PhysicsWorld;
class Rigidbody;
struct JointRecord;

// A ball-and-socket joint between this object's rigid body and `connectedBody`, anchored at this
// object's origin (plus `anchor`) as the two bodies stand when the joint first joins the physics world.
// Angles are this body's turn against the connected body from that pose: twist about `axis`, swing 1
// about `swingAxis`, swing 2 about the axis square to both. A limb hanging down with `axis` to its
// right bends forward at negative twist and backward at positive twist: a knee takes [0, 140], an
// elbow [-140, 0].
class CharacterJoint final : public Component {
public:
    Ref<Rigidbody> connectedBody;
    Vector3 anchor{0};
    Vector3 axis{1, 0, 0};
    Vector3 swingAxis{0, 1, 0};
    // Degrees.
    float lowTwistLimit = -20;
    float highTwistLimit = 70;
    // Degrees each way, below 90.
    float swing1Limit = 40;
    float swing2Limit = 40;

    ~CharacterJoint() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(FieldBuilder<CharacterJoint>& f);

private:
    friend class PhysicsWorld;
    friend struct PhysicsState;
    PhysicsWorld* _physics = nullptr;
    JointRecord* _record = nullptr;
};

}  // namespace Engine
