#pragma once

#include <optional>

#include "engine/core/GameObject.h"

// Weight for hits, on the main camera: a moment of near-still time on each counted hit, a small upward
// kick of the camera on a kill, and a short slow motion after the kill that leaves none of the
// checkpoint's enemies standing. All are for the eye only, so a world that draws nothing (the headless
// runs and most tests) keeps its timings untouched; a replay acts as the recorded run did.
class HitFeedback : public Engine::Component {
public:
    float stopSeconds = 0.06f;  // unscaled
    float stopTimeScale = 0.05f;
    float kickDegrees = 2.5f;
    float kickSeconds = 0.18f;
    float slowSeconds = 0.9f;  // unscaled, the last third easing back to normal speed
    float slowTimeScale = 0.3f;

    static void Describe(Engine::FieldBuilder<HitFeedback>& f) {
        f.Field("stopSeconds", &HitFeedback::stopSeconds)
            .Field("stopTimeScale", &HitFeedback::stopTimeScale)
            .Field("kickDegrees", &HitFeedback::kickDegrees)
            .Field("kickSeconds", &HitFeedback::kickSeconds)
            .Field("slowSeconds", &HitFeedback::slowSeconds)
            .Field("slowTimeScale", &HitFeedback::slowTimeScale);
    }

    // Whether hits stop time and kick the camera: empty decides by whether the world draws; a replay
    // sets what the recorded run did, so that a window run replays headless to the same frames.
    static void SetActive(std::optional<bool> active) { _active = active; }
    static bool Active();

    // The one in the scene, if any.
    static HitFeedback* Instance() { return _instance.Get(); }

    void Awake() override;
    void Update() override;
    // A slowed time scale does not outlive the scene.
    void OnDestroy() override;
    // Called before the struck enemy counts as dead.
    void CountedHit(bool kill);
    bool InSlowMotion() const { return _slowFrom >= 0; }

private:
    // Sets the time scale, unless something else (a pause, a level end) has set it since this did.
    bool SetOwnTimeScale(float scale);
    void UpdateSlowMotion(double now);

    static inline Engine::Ref<HitFeedback> _instance;
    static inline std::optional<bool> _active;
    double _stopUntil = -1;
    double _kickFrom = -1;
    double _slowFrom = -1;
    bool _slowPending = false;
    float _ownScale = 1;
    Engine::Quaternion _rest{1, 0, 0, 0};
};
