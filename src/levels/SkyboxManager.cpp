/*
 * Applies a sky by finding its row and writing the fog colour and material to the shared render
 * settings.
 */
#include "src/levels/SkyboxManager.h"

#include "engine/render/RenderSettings.h"

void SkyboxManager::SelectSky(int skyId) {
    const std::optional<int> index = FindSkyIndexById(skyId);
    if (!index) return;
    const SkyStr& sky = skys[static_cast<size_t>(*index)];
    Engine::RenderSettings::SetFogColor(sky.fogColor);
    Engine::RenderSettings::SetSkybox(sky.skyMat);
}

std::optional<int> SkyboxManager::FindSkyIndexById(int id) const {
    // With duplicate ids the first row wins.
    for (size_t i = 0; i < skys.size(); ++i) {
        if (skys[i].id == id) return static_cast<int>(i);
    }
    return std::nullopt;
}
