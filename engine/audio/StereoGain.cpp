/*
 * Turns a source's offset from the listener into one distance fade shared by both channels, then
 * lowers the channel on the side away from the source.
 */
#include "engine/audio/StereoGain.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
constexpr float kFarEarFloor = 1.0f / 3.0f;
}

StereoGain StereoGain::At(const Vector3& listener, const Vector3& right, const Vector3& source,
                          float nearDistance, float farDistance) {
    const Vector3 offset = source - listener;
    const float distance = glm::length(offset);
    const float nearest = std::max(nearDistance, 1e-3f);
    // Keeping this above the near distance means the fade below never divides by zero.
    const float farthest = std::max(farDistance, nearest + 1e-3f);
    float fade = 1;
    if (distance >= farthest) {
        fade = 0;
    } else if (distance > nearest) {
        // Inverse distance, shifted and scaled so that it meets 0 at the far distance.
        const float floor = nearest / farthest;
        // With near 1 and far 10, a distance of 2 gives (0.5 - 0.1) / 0.9, about 0.44.
        fade = (nearest / distance - floor) / (1 - floor);
    }
    float side = 0;
    const float rightLength = glm::length(right);
    // A source at the listener or a zero `right` has no direction, so both ears stay equal.
    if (distance > 1e-4f && rightLength > 1e-6f) side = glm::dot(offset / distance, right / rightLength);
    side = std::clamp(side, -1.0f, 1.0f);
    const float farEar = 1 - (1 - kFarEarFloor) * std::abs(side);
    StereoGain gain{fade, fade};
    if (side > 0) gain.left *= farEar;
    if (side < 0) gain.right *= farEar;
    return gain;
}

}  // namespace Engine
