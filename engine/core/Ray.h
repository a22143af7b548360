#pragma once

#include "engine/core/Math.h"

namespace Engine {

// A half-line: from `origin` along the unit vector `direction`.
struct Ray {
    Vector3 origin{0};
    Vector3 direction{0, 0, 1};

    Ray() = default;
    Ray(const Vector3& from, const Vector3& towards)
        : origin(from), direction(glm::length(towards) > 0 ? glm::normalize(towards) : Vector3(0)) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace Engine
