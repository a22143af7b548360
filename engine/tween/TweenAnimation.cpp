/*
 * Turns the component's settings into one running tween and keeps only its id. Play stops the
 * previous run before starting the next, so a replay replaces it; OnEnable may call Play and
 * OnDisable calls Stop.
 */
#include "engine/tween/TweenAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"

namespace Engine {

void TweenAnimation::OnEnable() {
    if (playOnEnable) Play();
}

void TweenAnimation::OnDisable() {
    Stop();
}

void TweenAnimation::Play() {
    Stop();
    GameObject* self = &GetGameObject();
    TweenHandle handle = kind == TweenAnimationKind::Rotate  ? Tween::Rotate(self, to, duration)
                         : kind == TweenAnimationKind::Scale ? Tween::Scale(self, to, duration)
                                                             : Tween::MoveLocal(self, to, duration);
    handle.SetFrom(from).SetDelay(delay).SetEase(ease);
    if (loop == TweenLoopType::Loop) handle.SetLoop();
    if (loop == TweenLoopType::PingPong) handle.SetLoopPingPong();
    _tween = handle.Id();
}

void TweenAnimation::Stop() {
    // Id 0 stands for no tween, which works because the system counts ids from 1. The world check
    // comes first because Stop may run when no world exists.
    if (_tween != 0 && World::Exists()) Tween::Cancel(_tween);
    _tween = 0;
}

bool TweenAnimation::IsPlaying() const {
    return _tween != 0 && GetGameObject().GetWorld().GetSystem<TweenSystem>().IsTweening(_tween);
}

}  // namespace Engine
