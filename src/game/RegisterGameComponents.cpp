/*
 * Binds the game's component types to the text names that scene and template files use, then
 * registers the screen actions of GameplayController and UIManager. The two halves behave
 * differently on a repeated call: the component lines run again, while the actions are held back
 * by a function-local static.
 */
#include "src/game/RegisterGameComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiActions.h"
#include "src/game/BloodEffect.h"
#include "src/game/BossLevelIndicator.h"
#include "src/game/BossLevelMeter.h"
#include "src/game/BossMeterLayout.h"
#include "src/game/CoinsGainPopup.h"
#include "src/game/CoinsInfo.h"
#include "src/game/GameplayController.h"
#include "src/game/HitFeedback.h"
#include "src/game/LevelInfo.h"
#include "src/game/PlayerController.h"
#include "src/game/UIManager.h"

using Engine::ComponentRegistry;

void RegisterGameComponents() {
    ComponentRegistry::Register<GameplayController>("GameplayController");
    ComponentRegistry::Register<PlayerController>("PlayerController");
    ComponentRegistry::Register<UIManager>("UIManager");
    ComponentRegistry::Register<BloodEffect>("BloodEffect");
    ComponentRegistry::Register<CoinsInfo>("CoinsInfo");
    ComponentRegistry::Register<CoinsGainPopup>("CoinsGainPopup");
    ComponentRegistry::Register<HitFeedback>("HitFeedback");
    ComponentRegistry::Register<LevelInfo>("LevelInfo");
    ComponentRegistry::Register<BossLevelMeter>("BossLevelMeter");
    ComponentRegistry::Register<BossLevelIndicator>("BossLevelIndicator");
    ComponentRegistry::Register<BossMeterLayout>("BossMeterLayout");
    // Actions are looked up by name and type; registering them twice would only add dead entries.
    static const bool actionsRegistered = [] {
        // The lambda initialises a static, so it runs on the first call only; its return value
        // exists just to give that static something to hold.
        GameplayController::RegisterUiActions();
        UIManager::RegisterUiActions();
        return true;
    }();
    (void)actionsRegistered;
}
