#pragma once

#include <cstdint>

#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/FieldBuilder.h"
#include "engine/core/Hash.h"

// A hook on a gesture state: picks one of the gesture variants each time the state is entered.
class RandomGesture : public Engine::StateMachineBehaviour {
public:
    int32_t maxRandomNumber = 5;
    static constexpr int32_t GestureId = Engine::Hash::StringToId("GestureId");

    static void Describe(Engine::FieldBuilder<RandomGesture>& f);

    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& state, int layer) override;
};
