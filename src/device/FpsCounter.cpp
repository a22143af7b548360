#include "src/device/FpsCounter.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/device/Application.h"

using namespace Engine;

std::string FpsCounter::FormatRate(uint64_t frames, double seconds) {
    // A zero interval (a test clock that does not move) shows 0 rather than a division by zero.
    long long rate = seconds > 0 ? std::llround(static_cast<double>(frames) / seconds) : 0;
    return "FPS: " + std::to_string(rate);
}

void FpsCounter::Start() {
    Application::SetTargetFrameRate(TargetFrameRate);
    StartRoutine(FPS());
}

Routine FpsCounter::FPS() {
    for (;;) {
        uint64_t lastFrameCount = Time::FrameCount();
        double lastTime = Time::RealtimeSinceStartup();
        co_await WaitSeconds(Frequency);
        _fps = FormatRate(Time::FrameCount() - lastFrameCount, Time::RealtimeSinceStartup() - lastTime);
        if (text) text->text = _fps;
    }
}
