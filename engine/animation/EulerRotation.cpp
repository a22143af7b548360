#include "engine/animation/EulerRotation.h"

#include <bit>
#include <cstdint>

namespace Engine {

namespace {

const Vector3 Axes[3] = {Math::Right, Math::Up, Math::Forward};

// Math::AngleAxis about an axis of length 1, which normalizing leaves as it is.
Quaternion Turn(float degrees, int axis) {
    return glm::angleAxis(degrees * Math::Deg2Rad, Axes[axis]);
}

}  // namespace

EulerRotation::EulerRotation() {
    for (int i = 0; i < 3; ++i) _turns[i] = Turn(_degrees[i], i);
}

Quaternion EulerRotation::Of(const Vector3& degrees) {
    for (int i = 0; i < 3; ++i) {
        // By bits: -0 turns by another zero than 0.
        if (std::bit_cast<uint32_t>(degrees[i]) == std::bit_cast<uint32_t>(_degrees[i])) continue;
        _degrees[i] = degrees[i];
        _turns[i] = Turn(degrees[i], i);
    }
    // As Math::Euler multiplies them: y, then x, then z.
    return _turns[1] * _turns[0] * _turns[2];
}

}  // namespace Engine
