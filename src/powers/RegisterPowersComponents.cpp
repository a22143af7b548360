#include "src/powers/RegisterPowersComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "src/powers/ExplosiveBarrel.h"
#include "src/powers/Fire.h"
#include "src/powers/HandsManager.h"
#include "src/powers/Orb.h"
#include "src/powers/PlayerInput.h"
#include "src/powers/PowerSelection.h"
#include "src/powers/SelectedPowerText.h"

using Engine::ComponentRegistry;

void RegisterPowersComponents() {
    ComponentRegistry::Register<PlayerInput>("PlayerInput");
    ComponentRegistry::Register<Fire>("Fire");
    ComponentRegistry::Register<HandsManager>("HandsManager");
    ComponentRegistry::Register<SelectedPowerText>("SelectedPowerText");
    ComponentRegistry::Register<Orb>("Orb");
    ComponentRegistry::Register<PowerSelection>("PowerSelection");
    ComponentRegistry::Register<ExplosiveBarrel>("ExplosiveBarrel");
}
