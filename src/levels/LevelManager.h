#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "src/levels/EnvironmentManager.h"
#include "src/levels/LevelStr.h"
#include "src/levels/SkyboxManager.h"

// The level table of the game scene; loads one level on request.
class LevelManager : public Engine::Component {
public:
    bool useEnvironmentManager = false;
    Engine::Ref<EnvironmentManager> environmentManager;
    bool useSkyManager = false;
    Engine::Ref<SkyboxManager> skyboxManager;
    std::vector<LevelStr> levels;
    int32_t minLevelId = 0;
    int32_t maxLevelId = 0;

    static void Describe(Engine::FieldBuilder<LevelManager>& f) {
        f.Field("useEnvironmentManager", &LevelManager::useEnvironmentManager)
            .Field("environmentManager", &LevelManager::environmentManager)
            .Field("useSkyManager", &LevelManager::useSkyManager)
            .Field("skyboxManager", &LevelManager::skyboxManager)
            .Field("levels", &LevelManager::levels)
            .Field("minLevelId", &LevelManager::minLevelId)
            .Field("maxLevelId", &LevelManager::maxLevelId);
    }

    std::optional<LevelStr> GetLevelById(int levelId) const;
    std::optional<int> GetLevelCheckPointGroupId(int levelId) const;
    void LoadLevelById(int levelId);
    Engine::Routine LoadLevelRoutine(int levelId);
    Engine::Ref<Engine::GameObject> GetLevelObject() const { return _currentLevel.levelObject; }
    bool HasCheckPointGroup() const { return _currentLevel.hasCheckPointGroup; }
    bool LevelLoaded() const { return _levelLoaded; }
    int32_t MinLevelId() const { return minLevelId; }
    int32_t MaxLevelId() const { return maxLevelId; }
    void AutoAssignLevelIds();
    // The first level of the table, where a run starts when the stored level is not in it.
    std::optional<int> FirstLevelId() const;
    // The level ids of the scene file's level table, read without starting the scene; empty when the file
    // cannot be read or holds no table.
    static std::vector<int> LevelIdsIn(const std::string& sceneFile);
    // The level object the last load created, if any.
    Engine::GameObject* LastLoadedLevel() const { return _lastLoadedLevel.Get(); }

private:
    const LevelStr* FindLevel(int levelId) const;

    Engine::Ref<Engine::GameObject> _lastLoadedLevel;
    LevelStr _currentLevel;
    bool _levelLoaded = false;
};
