#include "src/game/RegisterGameComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiActions.h"
#include "src/game/BloodEffect.h"
#include "src/game/BossLevelIndicator.h"
#include "src/game/BossLevelMeter.h"
#include "src/game/CoinsInfo.h"
#include "src/game/GameplayController.h"
#include "src/game/LevelInfo.h"
#include "src/game/PlayerController.h"
#include "src/game/UIManager.h"
#include "src/levels/BasicLoader.h"
#include "src/levels/CheckPointsManager.h"
#include "src/levels/EnemyStandIn.h"
#include "src/levels/EnvironmentManager.h"
#include "src/levels/LevelManager.h"
#include "src/levels/SkyboxManager.h"
#include "src/powers/PowerSelection.h"

using Engine::ComponentRegistry;

namespace {

// The power bar's buttons, its tutorial steps and the revive offer's refusal are bound in the game scene.
void RegisterPlayerActions() {
    using Engine::UiActions;
    UiActions::Register<PowerSelection>("SetFirePower", &PowerSelection::SetFirePower);
    UiActions::Register<PowerSelection>("SetWaterPower", &PowerSelection::SetWaterPower);
    UiActions::Register<PowerSelection>("SetLeafPower", &PowerSelection::SetLeafPower);
    UiActions::Register<PowerSelection>("SetStonePower", &PowerSelection::SetStonePower);
    UiActions::Register<PowerSelection>("SetThunderPower", &PowerSelection::SetThunderPower);
    UiActions::Register<PowerSelection>("FireButtonHelp", &PowerSelection::FireButtonHelp);
    UiActions::Register<PowerSelection>("Level1Help", &PowerSelection::Level1Help);
    UiActions::Register<PowerSelection>("MoveObj", &PowerSelection::MoveObj);
    UiActions::Register<PlayerController>("NoRevive", &PlayerController::NoRevive);
}

}  // namespace

void RegisterGameComponents() {
    ComponentRegistry::Register<GameplayController>("GameplayController");
    ComponentRegistry::Register<PlayerController>("PlayerController");
    ComponentRegistry::Register<UIManager>("UIManager");
    ComponentRegistry::Register<BloodEffect>("BloodEffect");
    ComponentRegistry::Register<CoinsInfo>("CoinsInfo");
    ComponentRegistry::Register<LevelInfo>("LevelInfo");
    ComponentRegistry::Register<BossLevelMeter>("BossLevelMeter");
    ComponentRegistry::Register<BossLevelIndicator>("BossLevelIndicator");
    ComponentRegistry::Register<LevelManager>("LevelManager");
    ComponentRegistry::Register<CheckPointsManager>("CheckPointsManager");
    ComponentRegistry::Register<EnvironmentManager>("EnvironmentManager");
    ComponentRegistry::Register<SkyboxManager>("SkyboxManager");
    ComponentRegistry::Register<BasicLoader>("BasicLoader");
    ComponentRegistry::Register<EnemyStandIn>("EnemyStandIn");
    // Actions are looked up by name and type; registering them twice would only add dead entries.
    static const bool actionsRegistered = [] {
        GameplayController::RegisterUiActions();
        UIManager::RegisterUiActions();
        RegisterPlayerActions();
        return true;
    }();
    (void)actionsRegistered;
}
