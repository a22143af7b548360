#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"

// One checkpoint: where the player stands and how many removals clear it.
struct CheckPointStr {
    int32_t numberOfEnemies = 0;
    Engine::Ref<Engine::Transform> checkPointTransform;

    static void Describe(Engine::FieldBuilder<CheckPointStr>& f) {
        f.Field("numberOfEnemies", &CheckPointStr::numberOfEnemies)
            .Field("checkPointTransform", &CheckPointStr::checkPointTransform);
    }
};
