/*
 * Declares the component that holds the environment table and remembers the last id asked for, so
 * that a repeated request loads nothing.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "src/levels/EnvironmentStr.h"

// Loads a level's scenery scene beside the game scene, which is never unloaded.
class EnvironmentManager : public Engine::Component {
public:
    // UnloadAll compares scene names with this, so it must change together with the game scene's
    // name.
    static constexpr const char* KeptSceneName = "Gameplay";

    std::vector<EnvironmentStr> environments;
    int32_t lastLoadedEnvironmentId = 0;
    EnvironmentStr currentEnvironment;

    static void Describe(Engine::FieldBuilder<EnvironmentManager>& f) {
        f.Field("environments", &EnvironmentManager::environments);
    }

    Engine::Routine LoadEnvironment(int environmentId);
    Engine::Routine LoadScene(std::string sceneName);
    static Engine::Routine UnloadAll();
    std::optional<int> FindIndexById(int environmentId) const;
};
