#pragma once

#include "engine/core/Math.h"

namespace Engine {

// An axis-aligned rectangle; y grows upward.
struct UiRect {
    Vector2 min{0};
    Vector2 max{0};

    Vector2 Size() const { return max - min; }
    Vector2 Center() const { return (min + max) * 0.5f; }
    bool Contains(Vector2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y; }
    // The point at normalised coordinates (0, 0) bottom-left to (1, 1) top-right.
    Vector2 PointAt(Vector2 normalized) const { return min + Size() * normalized; }
};

}  // namespace Engine
