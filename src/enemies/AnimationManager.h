#pragma once

#include <cstdint>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hash.h"

// Turns the enemy's actions into animation parameters and states.
class AnimationManager : public Engine::Component {
public:
    // Values of "AnimationId".
    static constexpr int IdleId = 0;
    static constexpr int WalkId = 1;
    static constexpr int AttackId = 99;

    Engine::Ref<Engine::Animator> animator;
    static constexpr int32_t AnimationId = Engine::Hash::StringToId("AnimationId");

    static void Describe(Engine::FieldBuilder<AnimationManager>& f);

    void SetAnimatorController(const Engine::AnimatorControllerPtr& asset);
    void PlayIdleAnimation();
    void PlayWalkAnimation();
    void PlayAttackAnimation();
    void PlayStandingUpAnimation();
    void PlayDeathAnimation();
    void PlayHitAnimation();
    void PlayStrongGestureAnimation();
    // One second per clip playing on the layer at the default 0.02 s physics step.
    float GetCurrentAnimationTime(int layer) const;

private:
    void PlayState(const char* state);
};
