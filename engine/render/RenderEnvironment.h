#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/core/FieldBuilder.h"
#include "engine/render/Material.h"

namespace Engine {

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };
inline EnumNames DescribeEnum(FogMode) {
    return {{"Linear", 1}, {"Exponential", 2}, {"ExponentialSquared", 3}};
}

// What surrounds the scene: fog, sky, ambient light and the post-processing look.
struct RenderEnvironment {
    bool fog = true;
    Color fogColor{0.72f, 0.8f, 0.9f, 1};
    FogMode fogMode = FogMode::Linear;
    float fogDensity = 0.02f;
    float fogStartDistance = 15;
    float fogEndDistance = 80;
    // A "Sky" material; null clears to the camera's background colour.
    std::shared_ptr<Material> skybox = Material::DefaultSky();
    // Ambient light comes from the sky's colours (scaled by the intensity), or from this colour
    // when there is no sky.
    Color ambientLight{0.4f, 0.45f, 0.55f, 1};
    float ambientIntensity = 1;
    float bloomIntensity = 0.7f;
    float bloomThreshold = 1.3f;
    float vignetteIntensity = 0.25f;
    bool toneMapping = true;

    static void Describe(FieldBuilder<RenderEnvironment>& f) {
        f.Field("fog", &RenderEnvironment::fog)
            .Field("fogColor", &RenderEnvironment::fogColor)
            .Field("fogMode", &RenderEnvironment::fogMode)
            .Field("fogDensity", &RenderEnvironment::fogDensity)
            .Field("fogStartDistance", &RenderEnvironment::fogStartDistance)
            .Field("fogEndDistance", &RenderEnvironment::fogEndDistance)
            .Field("skybox", &RenderEnvironment::skybox)
            .Field("ambientLight", &RenderEnvironment::ambientLight)
            .Field("ambientIntensity", &RenderEnvironment::ambientIntensity)
            .Field("bloomIntensity", &RenderEnvironment::bloomIntensity)
            .Field("bloomThreshold", &RenderEnvironment::bloomThreshold)
            .Field("vignetteIntensity", &RenderEnvironment::vignetteIntensity)
            .Field("toneMapping", &RenderEnvironment::toneMapping);
    }
};

}  // namespace Engine
