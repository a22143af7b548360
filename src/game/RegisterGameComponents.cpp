#include "src/game/RegisterGameComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "src/game/BloodEffect.h"
#include "src/game/BossLevelIndicator.h"
#include "src/game/BossLevelMeter.h"
#include "src/game/GameplayController.h"
#include "src/game/PlayerController.h"
#include "src/game/UIManager.h"
#include "src/levels/BasicLoader.h"
#include "src/levels/CheckPointsManager.h"
#include "src/levels/EnvironmentManager.h"
#include "src/levels/LevelManager.h"

using Engine::ComponentRegistry;

void RegisterGameComponents() {
    ComponentRegistry::Register<GameplayController>("GameplayController");
    ComponentRegistry::Register<PlayerController>("PlayerController");
    ComponentRegistry::Register<UIManager>("UIManager");
    ComponentRegistry::Register<BloodEffect>("BloodEffect");
    ComponentRegistry::Register<BossLevelMeter>("BossLevelMeter");
    ComponentRegistry::Register<BossLevelIndicator>("BossLevelIndicator");
    ComponentRegistry::Register<LevelManager>("LevelManager");
    ComponentRegistry::Register<CheckPointsManager>("CheckPointsManager");
    ComponentRegistry::Register<EnvironmentManager>("EnvironmentManager");
    ComponentRegistry::Register<BasicLoader>("BasicLoader");
}
