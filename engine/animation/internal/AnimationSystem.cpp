#include "engine/animation/internal/AnimationSystem.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/World.h"

namespace Engine {

void AnimationSystem::AfterUpdate() {
    std::erase_if(_animators, [](const Ref<Animator>& a) { return !a; });
    float deltaTime = _world.GetClock().deltaTime;
    // By index: hooks may add animators while this runs.
    for (size_t i = 0; i < _animators.size(); ++i) {
        Animator* animator = _animators[i].Get();
        if (animator && animator->IsActiveAndEnabled()) animator->Tick(deltaTime);
    }
}

}  // namespace Engine
