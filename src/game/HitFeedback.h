#pragma once

#include <optional>

#include "engine/core/GameObject.h"

// Weight for hits, on the main camera: a moment of near-still time on each counted hit and a small
// upward kick of the camera on a kill. Both are for the eye only, so a world that draws nothing
// (the headless runs and most tests) keeps its timings untouched; a replay acts as the recorded run did.
class HitFeedback : public Engine::Component {
public:
    float stopSeconds = 0.06f;  // unscaled
    float stopTimeScale = 0.05f;
    float kickDegrees = 2.5f;
    float kickSeconds = 0.18f;

    static void Describe(Engine::FieldBuilder<HitFeedback>& f) {
        f.Field("stopSeconds", &HitFeedback::stopSeconds)
            .Field("stopTimeScale", &HitFeedback::stopTimeScale)
            .Field("kickDegrees", &HitFeedback::kickDegrees)
            .Field("kickSeconds", &HitFeedback::kickSeconds);
    }

    // Whether hits stop time and kick the camera: empty decides by whether the world draws; a replay
    // sets what the recorded run did, so that a window run replays headless to the same frames.
    static void SetActive(std::optional<bool> active) { _active = active; }
    static bool Active();

    // The one in the scene, if any.
    static HitFeedback* Instance() { return _instance.Get(); }

    void Awake() override;
    void Update() override;
    void CountedHit(bool kill);

private:
    static inline Engine::Ref<HitFeedback> _instance;
    static inline std::optional<bool> _active;
    double _stopUntil = -1;
    double _kickFrom = -1;
    Engine::Quaternion _rest{1, 0, 0, 0};
};
