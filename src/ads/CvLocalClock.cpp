/*
 * Reads the wall clock once, on the first call, and then adds elapsed real time and the offset;
 * without a world, elapsed time is 0.
 */
#include "src/ads/CvLocalClock.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"

CvLocalClock::TimePoint CvLocalClock::Now() {
    static const TimePoint launch = std::chrono::system_clock::now();
    const double seconds = Engine::World::Exists() ? Engine::Time::RealtimeSinceStartup() : 0;
    return launch +
           std::chrono::duration_cast<std::chrono::system_clock::duration>(
               std::chrono::duration<double>(seconds)) +
           _offset;
}
