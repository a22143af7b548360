/*
 * Makes the components of the player powers, and the methods that interface widgets may call on
 * them, known to the engine by string name. One public function does both jobs: it registers the
 * component types on each call, then runs two file-local helpers that register the actions, one
 * for the power bar and one for the throwing controller. The helpers sit behind a static flag, so
 * they run on the first call only.
 */
#include "src/powers/RegisterPowersComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiActions.h"
#include "src/powers/ExplosiveBarrel.h"
#include "src/powers/Fire.h"
#include "src/powers/HandsManager.h"
#include "src/powers/Movement.h"
#include "src/powers/Orb.h"
#include "src/powers/PlayerController1.h"
#include "src/powers/PlayerInput.h"
#include "src/powers/PowerSelection.h"
#include "src/powers/PowerSymbol.h"
#include "src/powers/SelectedPowerText.h"
#include "src/powers/ThrowBall.h"
#include "src/powers/ThrowingRange.h"

using Engine::ComponentRegistry;

namespace {

// The power bar's buttons and its tutorial steps are bound in the game scene.
void RegisterPowerBarActions() {
    using Engine::UiActions;
    // A widget's binding names the string, not the C++ method, so a method can be renamed freely
    // while its string stays as it is. Changing the string means changing the bindings with it.
    UiActions::Register<PowerSelection>("SetFirePower", &PowerSelection::SetFirePower);
    UiActions::Register<PowerSelection>("SetWaterPower", &PowerSelection::SetWaterPower);
    UiActions::Register<PowerSelection>("SetLeafPower", &PowerSelection::SetLeafPower);
    UiActions::Register<PowerSelection>("SetStonePower", &PowerSelection::SetStonePower);
    UiActions::Register<PowerSelection>("SetThunderPower", &PowerSelection::SetThunderPower);
    UiActions::Register<PowerSelection>("FireButtonHelp", &PowerSelection::FireButtonHelp);
    UiActions::Register<PowerSelection>("Level1Help", &PowerSelection::Level1Help);
    UiActions::Register<PowerSelection>("MoveObj", &PowerSelection::MoveObj);
}

// The throwing controller's operations are bound by its scene's widgets.
void RegisterThrowingActions() {
    using Engine::UiActions;
    // The template argument is part of the key together with the string, so another component can
    // use the same action name without a clash.
    UiActions::Register<PlayerController1>("PlayThrowAnimation", &PlayerController1::PlayThrowAnimation);
    UiActions::Register<PlayerController1>("MoveToFirstCheckPoint",
                                           &PlayerController1::MoveToFirstCheckPoint);
    UiActions::Register<PlayerController1>("MoveToNextCheckPoint", &PlayerController1::MoveToNextCheckPoint);
    UiActions::Register<PlayerController1>("PlayPlayerDeathSound", &PlayerController1::PlayPlayerDeathSound);
    UiActions::Register<PlayerController1>("DisableWeaponInHand", &PlayerController1::DisableWeaponInHand);
}

}  // namespace

void RegisterPowersComponents() {
    // These lines run again on a repeated call, as they stand outside the guard below. The string
    // is the key for the type: renaming a class leaves the key alone unless it is edited here too.
    ComponentRegistry::Register<PowerSymbol>("PowerSymbol");
    ComponentRegistry::Register<PlayerInput>("PlayerInput");
    ComponentRegistry::Register<Fire>("Fire");
    ComponentRegistry::Register<HandsManager>("HandsManager");
    ComponentRegistry::Register<SelectedPowerText>("SelectedPowerText");
    ComponentRegistry::Register<Orb>("Orb");
    ComponentRegistry::Register<PowerSelection>("PowerSelection");
    ComponentRegistry::Register<ExplosiveBarrel>("ExplosiveBarrel");
    ComponentRegistry::Register<PlayerController1>("PlayerController1");
    ComponentRegistry::Register<ThrowBall>("ThrowBall");
    ComponentRegistry::Register<Movement>("Movement");
    ComponentRegistry::Register<ThrowingRange>("ThrowingRange");
    // Actions are looked up by name and type; registering them twice would only add dead entries.
    static const bool actionsRegistered = [] {
        // Runs while a function-local static is initialised, which C++ does once even when several
        // threads arrive together.
        RegisterPowerBarActions();
        RegisterThrowingActions();
        // The value carries no meaning; the static just needs an initialiser.
        return true;
    }();
    (void)actionsRegistered;
}
