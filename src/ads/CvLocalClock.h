#pragma once

#include <chrono>

// The device's local date and time. The offset stands in for the player changing the device clock.
class CvLocalClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint Now() { return std::chrono::system_clock::now() + _offset; }
    static void SetOffset(std::chrono::system_clock::duration offset) { _offset = offset; }

private:
    static inline std::chrono::system_clock::duration _offset{};
};
