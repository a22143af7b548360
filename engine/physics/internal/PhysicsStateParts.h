#pragma once

// What the physics state's source files share: broadphase groups, sleeping and small record helpers.
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/physics/internal/PhysicsState.h"

namespace Engine::PhysicsParts {

// Broadphase groups: static scenery never needs pairs with other static or kinematic objects.
constexpr int DynamicGroup = btBroadphaseProxy::DefaultFilter;
constexpr int StaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int KinematicGroup = btBroadphaseProxy::KinematicFilter;
constexpr int AllGroups = btBroadphaseProxy::AllFilter;

// Sleeping: a body rests once it has moved slower than this for RestSeconds; a ragdoll's limbs sooner
// and while they still tremble a little against their limits.
constexpr btScalar RestSeconds = 0.3f;
constexpr btScalar SleepSpeed = 0.8f;  // m/s, Bullet's own
constexpr btScalar SleepSpin = 1.0f;   // rad/s, Bullet's own
constexpr btScalar LimbRestSeconds = 0.2f;
constexpr btScalar LimbSleepSpin = 4.0f;

inline int DepthOf(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.Parent(); p; p = p->Parent()) ++depth;
    return depth;
}

inline Vector3 AbsScale(const Transform& t) {
    return glm::abs(t.LossyScale());
}

template <class T>
void EraseRecord(std::vector<std::unique_ptr<T>>& list, const T& record) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &record; });
    if (it != list.end()) list.erase(it);
}

}  // namespace Engine::PhysicsParts
