#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace Engine {

class TweenSystem;

// Sets up a tween just made, in the fluent style: Tween::Scale(obj, to,
// 0.3f).SetDelay(3).SetEase(Ease::OutBack). Calls on a tween that has ended do nothing.
class TweenHandle {
public:
    TweenHandle(TweenSystem& system, int id) : _system(&system), _id(id) {}

    int Id() const { return _id; }
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetEase(Ease ease);
    // Starts from this value instead of the target's value when the delay is over.
    TweenHandle& SetFrom(const Vector3& from);
    TweenHandle& SetFrom(float from) { return SetFrom(Vector3(from)); }
    TweenHandle& SetOnComplete(std::function<void()> onComplete);
    // Plays from start to end `count` times (forever when negative).
    TweenHandle& SetLoop(int count = -1);
    // There and back `cycles` times (forever when negative).
    TweenHandle& SetLoopPingPong(int cycles = -1);
    bool IsTweening() const;
    void Cancel();

private:
    TweenSystem* _system;
    int _id;
};

}  // namespace Engine
