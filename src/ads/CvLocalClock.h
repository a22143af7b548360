#pragma once

#include <chrono>

// The device's local date and time. The offset stands in for the player changing the device clock.
// It advances with the run's real-time clock from the moment of launch, so that play never reads the
// wall clock itself and a replayed run sees the same times.
class CvLocalClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint Now();
    static void SetOffset(std::chrono::system_clock::duration offset) { _offset = offset; }

private:
    static inline std::chrono::system_clock::duration _offset{};
};
