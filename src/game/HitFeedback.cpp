#include "src/game/HitFeedback.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "src/enemies/EnemyController.h"
#include "src/game/GameplayController.h"

using namespace Engine;

namespace {

// Whether the enemy being killed is the last one standing of its checkpoint (of the level when there
// are no checkpoints): fallen bodies stay counted until they are removed.
bool LastOneStanding() {
    const GameplayController* gameplay = GameplayController::Instance();
    if (!gameplay) return false;
    const int32_t left = gameplay->EnemiesLeftInCheckPoint() > 0 ? gameplay->EnemiesLeftInCheckPoint()
                                                                 : GameplayController::EnemyCount();
    int32_t fallen = 0;
    for (const Ref<EnemyController>& enemy : gameplay->Enemies()) fallen += enemy && enemy->IsDead();
    return left - fallen <= 1;
}

}  // namespace

void HitFeedback::Awake() {
    _instance = this;
    _rest = GetTransform().LocalRotation();
}

void HitFeedback::OnDestroy() {
    if (_stopUntil >= 0 || _slowFrom >= 0) SetOwnTimeScale(1);
}

bool HitFeedback::Active() {
    if (_active) return *_active;
    return World::Exists() && World::Current().Config().surface != SurfaceBackend::None;
}

void HitFeedback::CountedHit(bool kill) {
    if (!Active()) return;
    // Only from normal speed: a paused or already slowed game keeps its own time scale.
    if (Time::TimeScale() == 1) {
        Time::SetTimeScale(_ownScale = stopTimeScale);
        _stopUntil = Time::UnscaledNow() + stopSeconds;
        _slowPending = kill && LastOneStanding();
    }
    if (kill) _kickFrom = Time::UnscaledNow();
}

bool HitFeedback::SetOwnTimeScale(float scale) {
    if (Time::TimeScale() != _ownScale) return false;
    Time::SetTimeScale(_ownScale = scale);
    return true;
}

void HitFeedback::UpdateSlowMotion(double now) {
    if (_slowFrom < 0) return;
    const float t = static_cast<float>((now - _slowFrom) / slowSeconds);
    // Slow, then eased back to normal speed over the last third.
    const float back = Math::Clamp01((t - 2.0f / 3) * 3);
    const float scale = t >= 1 ? 1 : slowTimeScale + (1 - slowTimeScale) * Math::SmoothStep01(back);
    if (!SetOwnTimeScale(scale) || t >= 1) _slowFrom = -1;
}

void HitFeedback::Update() {
    const double now = Time::UnscaledNow();
    if (_stopUntil >= 0 && now >= _stopUntil) {
        // Something else (the pause panel, a level end) may have set the scale since; that one stands.
        if (SetOwnTimeScale(_slowPending ? slowTimeScale : 1) && _slowPending) _slowFrom = now;
        _stopUntil = -1;
        _slowPending = false;
    }
    UpdateSlowMotion(now);
    if (_kickFrom < 0) return;
    const float t = static_cast<float>((now - _kickFrom) / kickSeconds);
    if (t >= 1) {
        GetTransform().SetLocalRotation(_rest);
        _kickFrom = -1;
        return;
    }
    // Up at once, then back with a smooth fall.
    const float amount = (1 - t) * (1 - t);
    GetTransform().SetLocalRotation(_rest *
                                    glm::angleAxis(glm::radians(-kickDegrees * amount), Vector3(1, 0, 0)));
}
