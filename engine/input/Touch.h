#pragma once

#include "engine/core/Math.h"

namespace Engine {

// Numbered as on phones: began 0, moved 1, stationary 2, ended 3, cancelled 4.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen this frame. Positions are in pixels, origin bottom-left, y up.
struct Touch {
    int fingerId = 0;
    Vector2 position{0};
    Vector2 deltaPosition{0};
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace Engine
