/*
 * Samples the movement axes every frame and turns them into a rigid body velocity on the physics
 * step.
 */
#include "src/powers/Movement.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"

using namespace Engine;

void Movement::Start() {
    _rb = GetComponent<Rigidbody>();
}

void Movement::Update() {
    _currentSpeed = Input::GetKey(KeyCode::LeftShift) ? sprintSpeed : runningSpeed;
    moveForward = Input::GetAxis("Vertical") * _currentSpeed;
    moveSide = Input::GetAxis("Horizontal") * _currentSpeed;
}

void Movement::FixedUpdate() {
    if (!_rb) return;
    const Transform& t = GetTransform();
    // SetVelocity replaces the whole vector, so the present speed along the up axis is read back
    // and added.
    _rb->SetVelocity(t.Right() * moveSide + t.Forward() * moveForward +
                     t.Up() * glm::dot(_rb->Velocity(), t.Up()));
}
