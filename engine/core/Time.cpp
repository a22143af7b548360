/*
 * Forwards each static call to the clock of the current world, looked up anew every time, so a
 * World must exist before any of these are used.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace Engine {

namespace {
Clock& C() { return World::Current().GetClock(); }
}  // namespace

float Time::DeltaTime() {
    const Clock& c = C();
    return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float Time::UnscaledDeltaTime() { return C().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return C().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) {
    // Zero and negative lengths are ignored, and the old one stays.
    if (seconds > 0) C().fixedDeltaTime = seconds;
}
float Time::TimeScale() { return C().timeScale; }
// A negative scale becomes 0, so scaled time can stop but not run backwards.
void Time::SetTimeScale(float scale) { C().timeScale = scale < 0 ? 0 : scale; }
double Time::Now() { return C().time; }
double Time::UnscaledNow() { return C().unscaledTime; }
double Time::RealtimeSinceStartup() { return C().realtime; }
uint64_t Time::FrameCount() { return C().frameCount; }

}  // namespace Engine
