#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Engine {

class PhysicsWorld;
class Rigidbody;
struct JointRecord;

// A ball-and-socket joint with swing and twist limits between this object's rigid body and
// `connectedBody`, anchored at this object's origin (plus `anchor`) as the two bodies stand when
// the joint first joins the physics world. Twist turns about this object's `axis`.
class CharacterJoint final : public Component {
public:
    Ref<Rigidbody> connectedBody;
    Vector3 anchor{0};
    Vector3 axis{1, 0, 0};
    float swingLimit = 40;  // degrees
    float twistLimit = 20;  // degrees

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
