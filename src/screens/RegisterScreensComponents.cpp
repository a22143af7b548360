/*
 * Makes the screen components known to the engine by name and binds the operations that their
 * buttons call. The two registrations are separate: a component that handles presses needs its
 * entry in the registry and its actions bound as well. Component types are registered on each call
 * of the function, while the actions are bound only during the first, because that block
 * initialises a function-local static.
 */
#include "src/screens/RegisterScreensComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/UiActions.h"
#include "src/screens/AddCalling.h"
#include "src/screens/AddCallingComplete.h"
#include "src/screens/BannerClearance.h"
#include "src/screens/ColourBlindCue.h"
#include "src/screens/GlovesSprite.h"
#include "src/screens/LevelCompletePanels.h"
#include "src/screens/MultipleCoinsBtn.h"
#include "src/screens/MultipleLifeBtn.h"
#include "src/screens/NewPowerImages.h"
#include "src/screens/QualityOption.h"
#include "src/screens/ReviveButton.h"
#include "src/screens/RevivePAnel.h"
#include "src/screens/Rotator_.h"
#include "src/screens/ScaleUp.h"
#include "src/screens/SettingToggle.h"
#include "src/screens/SettingsPanel.h"
#include "src/screens/StoneBtn.h"
#include "src/screens/Time_to_hide.h"

using Engine::ComponentRegistry;

void RegisterScreensComponents() {
    // The string is a key apart from the C++ identifier: renaming the class alone leaves the
    // registered name as it was. Odd spellings such as "RevivePAnel" and "Time_to_hide" are part
    // of the key.
    ComponentRegistry::Register<LevelCompletePanels>("LevelCompletePanels");
    ComponentRegistry::Register<RevivePAnel>("RevivePAnel");
    ComponentRegistry::Register<ReviveButton>("ReviveButton");
    ComponentRegistry::Register<MultipleCoinsBtn>("MultipleCoinsBtn");
    ComponentRegistry::Register<MultipleLifeBtn>("MultipleLifeBtn");
    ComponentRegistry::Register<GlovesSprite>("GlovesSprite");
    ComponentRegistry::Register<NewPowerImages>("NewPowerImages");
    ComponentRegistry::Register<StoneBtn>("StoneBtn");
    ComponentRegistry::Register<Time_to_hide>("Time_to_hide");
    ComponentRegistry::Register<ScaleUp>("ScaleUp");
    ComponentRegistry::Register<BannerClearance>("BannerClearance");
    ComponentRegistry::Register<Rotator_>("Rotator_");
    ComponentRegistry::Register<AddCalling>("AddCalling");
    ComponentRegistry::Register<AddCallingComplete>("AddCallingComplete");
    ComponentRegistry::Register<SettingsPanel>("SettingsPanel");
    ComponentRegistry::Register<SettingToggle>("SettingToggle");
    ComponentRegistry::Register<QualityOption>("QualityOption");
    ComponentRegistry::Register<ColourBlindCue>("ColourBlindCue");
    // Actions are looked up by name and type; registering them twice would only add dead entries.
    static const bool actionsRegistered = [] {
        // Each of these classes binds its own handlers, so a new operation on one of them goes
        // into its RegisterUiActions; another class with handlers needs a further call here.
        LevelCompletePanels::RegisterUiActions();
        ReviveButton::RegisterUiActions();
        SettingsPanel::RegisterUiActions();
        SettingToggle::RegisterUiActions();
        QualityOption::RegisterUiActions();
        // The win screen's watch-ad button stops the needle where the player pressed.
        Engine::UiActions::Register<Engine::TweenAnimation>("Stop", &Engine::TweenAnimation::Stop);
        // The value carries no meaning; it gives the static something to be initialised with, and
        // that initialisation is what runs the block once.
        return true;
    }();
    (void)actionsRegistered;
}
