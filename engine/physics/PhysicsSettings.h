#pragma once

#include "engine/core/Math.h"

namespace Engine {

// World-wide physics rules; the fixed step length comes from the clock.
struct PhysicsSettings {
    Vector3 gravity{0, -9.81f, 0};
    // Whether queries that do not say otherwise report trigger colliders.
    bool queriesHitTriggers = true;
};

}  // namespace Engine
