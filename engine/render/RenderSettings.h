/*
 * Gives static access to the current world's environment without holding any state itself. The
 * getters and setters go through Environment(), so after a change of world the same calls reach
 * the new world's values.
 */
#pragma once

#include <memory>

#include "engine/render/RenderEnvironment.h"

namespace Engine {

// The current world's fog, sky and ambient light, settable at run time; changes show on the next frame.
class RenderSettings {
public:
    static RenderEnvironment& Environment();

    static bool Fog() { return Environment().fog; }
    static void SetFog(bool on) { Environment().fog = on; }
    // Returns a copy; changing it does nothing until it is passed to SetFogColor.
    static Color FogColor() { return Environment().fogColor; }
    static void SetFogColor(const Color& color) { Environment().fogColor = color; }
    static FogMode GetFogMode() { return Environment().fogMode; }
    static void SetFogMode(FogMode mode) { Environment().fogMode = mode; }
    static float FogDensity() { return Environment().fogDensity; }
    static void SetFogDensity(float density) { Environment().fogDensity = density; }
    // Shares the material in use, so editing it edits the live sky.
    static std::shared_ptr<Material> Skybox() { return Environment().skybox; }
    static void SetSkybox(std::shared_ptr<Material> sky) { Environment().skybox = std::move(sky); }
    static Color AmbientLight() { return Environment().ambientLight; }
    static void SetAmbientLight(const Color& color) { Environment().ambientLight = color; }
};

}  // namespace Engine
