#pragma once

#include "engine/core/GameObject.h"
#include "engine/input/IPointerHandler.h"
#include "engine/physics/Rigidbody.h"

// Drag-to-throw: a press on its collider starts the drag, the release launches a ball from
// `instantiationPosition` with the drag's sideways and vertical speed and its whole length per second
// as the forward speed.
class ThrowBall : public Engine::Component, public Engine::IPointerHandler {
public:
    static constexpr float ReturnDelay = 4.0f;

    Engine::Ref<Engine::GameObject> ballTemplate;
    Engine::Ref<Engine::Transform> instantiationPosition;
    float factor = 100;
    float startTime = 0;
    Engine::Vector3 startPos{0};

    static void Describe(Engine::FieldBuilder<ThrowBall>& f);
    // What the release adds as a continuous force for a drag `d` over `seconds`.
    static Engine::Vector3 LaunchForce(const Engine::Vector3& d, float seconds, float factor);

    void OnPointerDown() override;
    void OnPointerUp() override;
    Engine::Routine ReturnBall(Engine::Ref<Engine::Rigidbody> body);

private:
    // The pointer on the plane of this object, through the main camera.
    Engine::Vector3 PointerWorldPoint() const;
};
