#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"

// One sky: the fog colour and the sky material a level can select by id.
struct SkyStr {
    int32_t id = 0;
    Engine::Color fogColor;
    std::shared_ptr<Engine::Material> skyMat;

    static void Describe(Engine::FieldBuilder<SkyStr>& f) {
        f.Field("id", &SkyStr::id).Field("fogColor", &SkyStr::fogColor).Field("skyMat", &SkyStr::skyMat);
    }
};
