#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

// Moves its rigid body with W/A/S/D (or the arrows), faster while the left Shift key is held; the
// vertical speed (falling, jumping) is left to physics.
class Movement : public Engine::Component {
public:
    float moveForward = 0;
    float moveSide = 0;
    float moveUp = 0;
    float runningSpeed = 5;
    float sprintSpeed = 10;

    static void Describe(Engine::FieldBuilder<Movement>& f) {
        f.Field("runningSpeed", &Movement::runningSpeed).Field("sprintSpeed", &Movement::sprintSpeed);
    }

    float CurrentSpeed() const { return _currentSpeed; }

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    float _currentSpeed = 0;
    Engine::Ref<Engine::Rigidbody> _rb;
};
