/*
 * Drives idle gestures from the frame update alone, as a behaviour that needs no starting or
 * stopping.
 */
#pragma once

#include <cstdint>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hash.h"
#include "src/enemies/IBehaviour.h"

// Stands and gestures every few seconds while the animation is idle.
class IdleBehaviour : public Engine::Component, public IBehaviour {
public:
    static constexpr int32_t Gesture = Engine::Hash::StringToId("Gesture");
    static constexpr int32_t AnimationId = Engine::Hash::StringToId("AnimationId");

    void Start() override;
    void Update() override;

    // Left empty, so gestures do not wait for the enemy to be ready and a stop does not halt them.
    void PerformAction() override {}
    void StopAction() override {}

    float TimePassed() const { return _timePassed; }

private:
    Engine::Ref<Engine::Animator> _animator;
    float _timePassed = 0;
    float _playGestureAfterSeconds = 3;
};
