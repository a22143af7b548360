#pragma once

#include <cstdint>

namespace Engine {

// The frame clock of the running world. Scaled time stands still while the time scale is 0.
struct Clock {
    double time = 0;            // scaled seconds since start
    double unscaledTime = 0;    // unscaled game seconds since start
    double realtime = 0;        // wall-clock seconds since start (or the test clock)
    float deltaTime = 0;        // scaled frame time
    float unscaledDeltaTime = 0;
    // The frame time as the loop gave it, before the cap (replays record it).
    float realDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    uint64_t frameCount = 0;
    bool inFixedStep = false;

    static constexpr float MaxFrameTime = 1.0f / 3.0f;
    // Waits compare sums of float frame times; this keeps a 0.04 s wait at 0.02 s frames to two frames.
    static constexpr double Tolerance = 1e-6;

    bool Reached(double due) const { return time + Tolerance >= due; }
};

// Static reads and writes of the current world's clock.
class Time {
public:
    // Inside a physics step this is the fixed step length, as components expect.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float TimeScale();
    static void SetTimeScale(float scale);
    // Scaled seconds since start.
    static double Now();
    static double UnscaledNow();
    static double RealtimeSinceStartup();
    static uint64_t FrameCount();
};

}  // namespace Engine
