#pragma once

#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "src/levels/SkyStr.h"

// Sets the scene's fog colour and sky material by sky id.
class SkyboxManager : public Engine::Component {
public:
    std::vector<SkyStr> skys;

    static void Describe(Engine::FieldBuilder<SkyboxManager>& f) { f.Field("skys", &SkyboxManager::skys); }

    // An unknown id leaves sky and fog as they are.
    void SelectSky(int skyId);
    std::optional<int> FindSkyIndexById(int id) const;
};
