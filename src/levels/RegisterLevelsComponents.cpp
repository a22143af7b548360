/*
 * Ties each component type to the text name that content files use for it.
 */
#include "src/levels/RegisterLevelsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "src/levels/BasicLoader.h"
#include "src/levels/CheckPointsManager.h"
#include "src/levels/EnvironmentManager.h"
#include "src/levels/LevelManager.h"
#include "src/levels/SkyboxManager.h"

using Engine::ComponentRegistry;

void RegisterLevelsComponents() {
    // The strings are what the files hold, so a class can be renamed in code, but changing its
    // string means changing those files too.
    ComponentRegistry::Register<LevelManager>("LevelManager");
    ComponentRegistry::Register<CheckPointsManager>("CheckPointsManager");
    ComponentRegistry::Register<EnvironmentManager>("EnvironmentManager");
    ComponentRegistry::Register<SkyboxManager>("SkyboxManager");
    ComponentRegistry::Register<BasicLoader>("BasicLoader");
}
