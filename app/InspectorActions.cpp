/*
 * Adds two actions to the inspector model, each with a callback that takes one int and checks it
 * before changing game state.
 */
#include "InspectorActions.h"

#include <algorithm>

#include "engine/core/SceneManager.h"
#include "engine/inspector/InspectorModel.h"
#include "src/game/CoinsManager.h"
#include "src/game/GameplayController.h"

using namespace Engine;

void AddInspectorActions(InspectorModel& model) {
    model.AddAction({"Jump to level", "level id", 1, [](int level) {
                         // As a player who got there: the level's number and its id agree.
                         level = std::max(1, level);
                         // Both numbers are set before the scene load is requested; an entry of 0
                         // or -5 has become 1 by now.
                         GameplayController::SetSelectedLevel(level);
                         GameplayController::SetSelectedVisualLevel(level);
                         SceneManager::LoadScene(GameplayController::GameSceneIndex);
                     }});
    model.AddAction({"Grant coins", "coins", 1000, [](int coins) {
                         // Zero and negative entries are ignored.
                         if (coins > 0) CoinsManager::AddStorageCoins(coins);
                     }});
}
