#pragma once

#include <functional>

namespace Engine {

class World;

// Drives a world by a fixed clock, without a window: tests, the autoplay bot, headless runs.
class HeadlessRunner {
public:
    explicit HeadlessRunner(World& world, float frameSeconds = 1.0f / 60.0f)
        : _world(world), _frameSeconds(frameSeconds) {}

    void StepFrames(int frames);
    // Steps until `seconds` of wall-clock time at the fixed frame time have passed.
    void RunSeconds(float seconds);
    // Steps until the condition holds or `maxSeconds` have passed; true when it held.
    bool RunUntil(const std::function<bool()>& condition, float maxSeconds);

    float FrameSeconds() const { return _frameSeconds; }
    void SetFrameSeconds(float seconds) { _frameSeconds = seconds; }

private:
    World& _world;
    float _frameSeconds;
};

}  // namespace Engine
