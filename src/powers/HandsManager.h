/*
 * Offers the cast, walk and idle calls for both hands; casts fire a trigger, while walk and idle
 * only change one integer.
 */
#pragma once

#include <cstdint>

#include "engine/animation/Animator.h"
#include "engine/core/FieldBuilder.h"
#include "engine/core/Hash.h"

// Drives the two gloved hands' animation controllers: cast, walk and idle.
class HandsManager : public Engine::Component {
public:
    Engine::Ref<Engine::Animator> rightHandAnimator;
    Engine::Ref<Engine::Animator> leftHandAnimator;

    // The ids are hashed from text at compile time, so each text must match the parameter's name
    // in the animation controllers.
    static constexpr int32_t FireId = Engine::Hash::StringToId("FireId");
    static constexpr int32_t Fire = Engine::Hash::StringToId("Fire");
    static constexpr int32_t AnimationId = Engine::Hash::StringToId("AnimationId");

    static void Describe(Engine::FieldBuilder<HandsManager>& f);

    void PlayFrontFireAnimation();
    // Side casts share the front cast's animation.
    void PlayRightSideFireAnimation() { PlayFrontFireAnimation(); }
    void PlayLeftSideFireAnimation() { PlayFrontFireAnimation(); }
    void PlayWalkingAnimation() { SetAnimationId(1); }
    void PlayIdleAnimation() { SetAnimationId(0); }

private:
    void SetAnimationId(int value);
};
