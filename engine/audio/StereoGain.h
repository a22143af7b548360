#pragma once

#include "engine/core/Math.h"

namespace Engine {

// How loud a sound is in each of the two channels.
struct StereoGain {
    float left = 1;
    float right = 1;

    // A sound at `source` heard from a listener at `listener` whose right-hand side is `right`: full up
    // to `nearDistance`, falling as the inverse of the distance to silence at `farDistance`, and panned
    // so that the nearer ear stays full while the other falls (never below a third, as heads let sound
    // round them).
    static StereoGain At(const Vector3& listener, const Vector3& right, const Vector3& source,
                         float nearDistance, float farDistance);
};

}  // namespace Engine
