#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/System.h"
#include "engine/core/SystemOrder.h"

namespace Engine {

class Animator;
class World;

// Runs every live animator once per frame, after the frame steps and before tweens.
class AnimationSystem final : public System {
public:
    explicit AnimationSystem(World& world) : _world(world) {}
    int Order() const override { return SystemOrder::Animation; }
    void AfterUpdate() override;

    void Add(Animator& animator) { _animators.emplace_back(&animator); }

private:
    World& _world;
    std::vector<Ref<Animator>> _animators;
};

}  // namespace Engine
