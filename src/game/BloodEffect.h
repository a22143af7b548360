#pragma once

#include <cstdint>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hash.h"

// The red flash over the screen when the player is hit.
class BloodEffect : public Engine::Component {
public:
    static constexpr int32_t Hit = Engine::Hash::StringToId("Hit");

    Engine::Ref<Engine::Animator> hitAnimator;

    static void Describe(Engine::FieldBuilder<BloodEffect>& f) {
        f.Field("hitAnimator", &BloodEffect::hitAnimator);
    }

    void PlayHitAnimation();
};
