#pragma once

#include "engine/animation/AnimatorStateInfo.h"

namespace Engine {

class Animator;

// A hook on a state of a controller, set up in the controller's data. Each animator gets its own
// copies, so a hook may keep state per animator.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
};

}  // namespace Engine
