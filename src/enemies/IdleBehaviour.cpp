/*
 * Counts the seconds an enemy's animation stays idle, and fires the gesture trigger when the count
 * is full.
 */
#include "src/enemies/IdleBehaviour.h"

#include "engine/core/Time.h"

using namespace Engine;

void IdleBehaviour::Start() {
    _animator = GetComponent<Animator>();
}

void IdleBehaviour::Update() {
    if (!_animator) return;
    // Any other animation restarts the count from zero.
    if (_animator->GetInteger(AnimationId) != 0) {
        _timePassed = 0;
    } else if (_timePassed < _playGestureAfterSeconds) {
        _timePassed += Time::DeltaTime();
    } else {
        _timePassed = 0;
        _animator->SetTrigger(Gesture);
    }
}
