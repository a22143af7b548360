#pragma once

#include "engine/core/Math.h"

namespace Engine {
class Collider;
}

// Whether the level's scenery hides one point from another. Scenery is what stays put: static colliders
// that are neither an enemy's nor a barrel's (barrels blow up).
class LineOfSight {
public:
    static bool IsScenery(const Engine::Collider& collider);
    static bool Blocked(const Engine::Vector3& from, const Engine::Vector3& to);
};
