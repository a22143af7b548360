#include "src/game/HitFeedback.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

using namespace Engine;

void HitFeedback::Awake() {
    _instance = this;
    _rest = GetTransform().LocalRotation();
}

bool HitFeedback::Active() {
    if (_active) return *_active;
    return World::Exists() && World::Current().Config().surface != SurfaceBackend::None;
}

void HitFeedback::CountedHit(bool kill) {
    if (!Active()) return;
    // Only from normal speed: a paused or already slowed game keeps its own time scale.
    if (Time::TimeScale() == 1) {
        Time::SetTimeScale(stopTimeScale);
        _stopUntil = Time::UnscaledNow() + stopSeconds;
    }
    if (kill) _kickFrom = Time::UnscaledNow();
}

void HitFeedback::Update() {
    const double now = Time::UnscaledNow();
    if (_stopUntil >= 0 && now >= _stopUntil) {
        // Something else (the pause panel, a level end) may have set the scale since; that one stands.
        if (Time::TimeScale() == stopTimeScale) Time::SetTimeScale(1);
        _stopUntil = -1;
    }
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
