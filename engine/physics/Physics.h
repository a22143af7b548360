#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ray.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {

class Collider;

// Which colliders a query may report; it looks through the others.
struct ColliderFilter {
    // Only colliders on no body: those that move only when moved.
    bool staticOnly = false;
    std::function<bool(const Collider&)> accepts;
};

// Whether a query reports trigger colliders: as the physics settings say, never, or always.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

inline EnumNames DescribeEnum(QueryTriggerInteraction) {
    return {{"UseGlobal", 0}, {"Ignore", 1}, {"Collide", 2}};
}

// Queries and settings of the current world's physics. Queries see every body and collider as
// their transforms stand now, including moves made earlier in the same step.
class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr uint32_t AllLayers = 0xffffffffu;
    static constexpr uint32_t DefaultRaycastLayers = ~(1u << IgnoreRaycastLayer);
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static Vector3 Gravity();
    static void SetGravity(const Vector3& gravity);
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // The nearest collider along the ray within `maxDistance`.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, LayerMask layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        LayerMask layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The nearest collider along the ray that `accepts` takes.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask layerMask,
                        QueryTriggerInteraction triggers, const ColliderFilter& accepts);
    // Whether any collider that `accepts` takes lies on the line from `start` to `end`. It stops at the
    // first one it finds, so it costs less than a Raycast, which must look on for a nearer one.
    static bool Linecast(const Vector3& start, const Vector3& end, LayerMask layerMask,
                         QueryTriggerInteraction triggers, const ColliderFilter& accepts);
    // The nearest collider that a sphere of `radius` swept from `origin` along `direction` meets.
    // Colliders that the sphere already overlaps at `origin` are not reported.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = Infinity, LayerMask layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider that touches or lies inside the sphere, in the order the colliders were enabled.
    static std::vector<Collider*> OverlapSphere(
        const Vector3& center, float radius, LayerMask layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace Engine
