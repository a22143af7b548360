/*
 * Turns a frame count, a span of seconds or a condition into repeated World::Step calls of one
 * fixed length.
 */
#include "engine/core/HeadlessRunner.h"

#include <cmath>

#include "engine/core/World.h"

namespace Engine {

void HeadlessRunner::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) _world.Step(_frameSeconds);
}

void HeadlessRunner::RunSeconds(float seconds) {
    StepFrames(static_cast<int>(std::lround(seconds / _frameSeconds)));
}

bool HeadlessRunner::RunUntil(const std::function<bool()>& condition, float maxSeconds) {
    int frames = static_cast<int>(std::lround(maxSeconds / _frameSeconds));
    for (int i = 0; i < frames; ++i) {
        if (condition()) return true;
        _world.Step(_frameSeconds);
    }
    // Checked once more, so a condition that the last step fulfils still counts.
    return condition();
}

}  // namespace Engine
