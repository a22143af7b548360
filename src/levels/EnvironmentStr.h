#pragma once

#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"

// One environment: the scenery scene that a level loads beside the game scene.
struct EnvironmentStr {
    int32_t id = 0;
    std::string sceneName;

    static void Describe(Engine::FieldBuilder<EnvironmentStr>& f) {
        f.Field("id", &EnvironmentStr::id).Field("sceneName", &EnvironmentStr::sceneName);
    }
};
