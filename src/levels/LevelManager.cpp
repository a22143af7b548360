/*
 * Finds rows of the level table by id and brings one level into the scene. LoadLevelRoutine works
 * in a fixed order: the old level object goes, the environment loads, the sky is chosen, the level
 * template is copied, and the boss meter and the player are set up once that copy is active.
 * LevelIdsIn stands apart: it reads the ids out of a scene file through temporary objects.
 */
#include "src/levels/LevelManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "src/enemies/EnemyController.h"
#include "src/game/GameplayController.h"
#include "src/game/PlayerController.h"
#include "src/game/UIManager.h"

using namespace Engine;

std::optional<LevelStr> LevelManager::GetLevelById(int levelId) const {
    const LevelStr* level = FindLevel(levelId);
    return level ? std::optional<LevelStr>(*level) : std::nullopt;
}

// A level without a checkpoint group gives the same empty result as an unknown id.
std::optional<int> LevelManager::GetLevelCheckPointGroupId(int levelId) const {
    const LevelStr* level = FindLevel(levelId);
    if (!level || !level->hasCheckPointGroup) return std::nullopt;
    return level->groupId;
}

void LevelManager::LoadLevelById(int levelId) {
    StartRoutine(LoadLevelRoutine(levelId));
}

Routine LevelManager::LoadLevelRoutine(int levelId) {
    std::optional<LevelStr> level = GetLevelById(levelId);
    if (!level) {
        Log::Error("level id " + std::to_string(levelId) + " is not in the level table; nothing is loaded");
        co_return;
    }
    // A copy of the row, so a change to the table during the waits below does not reach this load.
    _currentLevel = *level;
    if (_lastLoadedLevel) {
        // The old object is let go before the new one exists; if the new row has no level object,
        // LastLoadedLevel then stays null.
        Destroy(_lastLoadedLevel.Get());
        _lastLoadedLevel.Reset();
    }
    if (useEnvironmentManager && environmentManager) {
        co_await StartRoutine(environmentManager->LoadEnvironment(_currentLevel.environmentId));
    }
    if (useSkyManager && _currentLevel.hasSkybox && skyboxManager)
        skyboxManager->SelectSky(_currentLevel.skyboxId);
    // Set before the level object is created and not cleared by a later load, so it tells that
    // some load got this far, not that the level is ready.
    _levelLoaded = true;
    if (const GameObject* levelTemplate = _currentLevel.levelObject.Get()) {
        const Transform& pose = levelTemplate->GetTransform();
        // The copy takes the template's own pose, so a level stands where its template was placed.
        _lastLoadedLevel = Instantiate(levelTemplate, pose.Position(), pose.Rotation());
        // Levels are written for a player who took every power offered; one who passed an offer by
        // would face enemies no orb of theirs can hurt.
        for (EnemyController* enemy : _lastLoadedLevel->GetComponentsInChildren<EnemyController>(true))
            enemy->powerType = EnemyController::PlayablePower(enemy->powerType);
        // The level's own scenery (its cover) is ground the walkers and the player go around.
        GetGameObject().GetWorld().GetSystem<NavMesh>().RequestBake();
    }
    while (_lastLoadedLevel && !_lastLoadedLevel->ActiveInHierarchy()) co_await WaitFrame();

    GameplayController* controller = GameplayController::Instance();
    if (!controller) co_return;
    if (::UIManager* ui = controller->UIManager()) {
        if (_currentLevel.showBossMeter) {
            ui->EnableBossMeter();
        } else {
            ui->DisableBossMeter();
        }
    }
    if (::PlayerController* player = controller->PlayerController()) {
        player->GetGameObject().SetActive(true);
        // Without a start transform the player is activated but not moved.
        if (const Transform* start = _currentLevel.playerPosition.Get()) {
            player->SetPlayerPosition(start->Position(), start->Rotation());
        }
    }
}

void LevelManager::AutoAssignLevelIds() {
    // Ids follow the row order from 1: three rows become 1, 2 and 3, whatever they held before.
    for (size_t i = 0; i < levels.size(); ++i) levels[i].id = static_cast<int32_t>(i + 1);
}

std::optional<int> LevelManager::FirstLevelId() const {
    // The front row's id, which need not be the lowest: rows with ids 4 and 2 give 4.
    return levels.empty() ? std::nullopt : std::optional<int>(levels.front().id);
}

std::vector<int> LevelManager::LevelIdsIn(const std::string& sceneFile) {
    std::vector<GameObject*> roots;
    std::vector<int> ids;
    // The program loads this scene next, from the parse kept here.
    if (!SceneFile::Read(World::Current(), sceneFile, roots, SceneFile::Parse::Kept).empty()) return ids;
    for (GameObject* root : roots) {
        // The first table with rows supplies the ids. Later roots are still visited, because each
        // one read into the world must be destroyed again.
        if (ids.empty()) {
            if (const LevelManager* table = root->GetComponentInChildren<LevelManager>(true)) {
                for (const LevelStr& level : table->levels) ids.push_back(level.id);
            }
        }
        World::Current().DestroyImmediate(root);
    }
    return ids;
}

// With duplicate ids the first row wins. The pointer leads into levels, so it must not be kept
// across a change to that vector.
const LevelStr* LevelManager::FindLevel(int levelId) const {
    for (const LevelStr& level : levels) {
        if (level.id == levelId) return &level;
    }
    return nullptr;
}
