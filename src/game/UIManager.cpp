/*
 * Shows and hides the panels of the game screen and plays the sound and analytics that go with
 * winning or losing. Requests arrive in three ways: direct calls from game code, actions
 * registered by name, and the two PlayerController events it listens to while enabled. Nearly all
 * of them end in SetActive, which tolerates unset references, so a scene may leave panels out.
 * Hiding the loading panel is the one operation that takes time and runs as a routine.
 */
#include "src/game/UIManager.h"

#include "engine/ui/Button.h"
#include "engine/ui/UiActions.h"
#include "src/analytics/AnalyticsManager.h"
#include "src/analytics/CvFirebaseAnalytics.h"
#include "src/game/GameplayController.h"
#include "src/game/InterfaceSound.h"
#include "src/game/PlayerController.h"
#include "src/game/StoredKeys.h"

using namespace Engine;

// The quoted names tie stored data to the members, so a member can be renamed freely but its
// string has to keep matching the data.
void UIManager::Describe(FieldBuilder<UIManager>& f) {
    f.Field("mainPanel", &UIManager::mainPanel)
        .Field("levelCompletePanel", &UIManager::levelCompletePanel)
        .Field("levelFailedPanel", &UIManager::levelFailedPanel)
        .Field("gameplayPanel", &UIManager::gameplayPanel)
        .Field("LevelRevivePanel", &UIManager::LevelRevivePanel)
        .Field("bossMeter", &UIManager::bossMeter)
        .Field("bloodEffect", &UIManager::bloodEffect)
        .Field("Firebutton", &UIManager::Firebutton)
        .Field("Waterbutton", &UIManager::Waterbutton)
        .Field("Leafbutton", &UIManager::Leafbutton)
        .Field("Stonebutton", &UIManager::Stonebutton)
        .Field("Thunderbutton", &UIManager::Thunderbutton)
        .Field("loadinpanel", &UIManager::loadinpanel)
        .Field("UserRewardPanel", &UIManager::UserRewardPanel);
}

void UIManager::RegisterUiActions() {
    UiActions::Register<UIManager>("EnableMainPanel", &UIManager::EnableMainPanel);
    UiActions::Register<UIManager>("DisableMainPanel", &UIManager::DisableMainPanel);
    UiActions::Register<UIManager>("EnableGameplayPanel", &UIManager::EnableGameplayPanel);
    UiActions::Register<UIManager>("DisableGameplayPanel", &UIManager::DisableGameplayPanel);
    UiActions::Register<UIManager>("DisableLevelCompletePanel", &UIManager::DisableLevelCompletePanel);
    UiActions::Register<UIManager>("EnableLevelRevivePanel", &UIManager::EnableLevelRevivePanel);
    UiActions::Register<UIManager>("HideLoadingPanel", &UIManager::HideLoadingPanel);
}

// Each Add here needs its matching Remove in OnDisable: StaticEvent keeps duplicates, so enabling
// again without the removal would make one raise call the handler twice.
void UIManager::OnEnable() {
    PlayerController::OnRevive.Add(this, &UIManager::DisableLevelFailedPanel);
    PlayerController::OnNoThanks.Add(this, &UIManager::DisableLevelRevivepanel);
}

void UIManager::OnDisable() {
    PlayerController::OnRevive.Remove(this, &UIManager::DisableLevelFailedPanel);
    PlayerController::OnNoThanks.Remove(this, &UIManager::DisableLevelRevivepanel);
}

// Only switches buttons on, for powers stored as exactly 1; a button whose power is still locked
// keeps the state the scene gave it.
void UIManager::Start() {
    // Up to visual level 3 the enemies' power set-up switches the buttons.
    if (GameplayController::SelectedVisualLevel() <= GameplayController::LastTutorialLevel) return;
    if (StoredKeys::StonePower.Get() == 1) SetActive(Stonebutton, true);
    if (StoredKeys::ThunderPower.Get() == 1) SetActive(Thunderbutton, true);
}

void UIManager::EnableMainPanel() {
    SetActive(mainPanel, true);
}
void UIManager::DisableMainPanel() {
    SetActive(mainPanel, false);
}
void UIManager::EnableGameplayPanel() {
    SetActive(gameplayPanel, true);
}
void UIManager::DisableGameplayPanel() {
    SetActive(gameplayPanel, false);
}

// Every call plays the sound and reports a completed level, even if the panel is already showing,
// so call it once per win.
void UIManager::EnableLevelCompletePanel() {
    SetActive(levelCompletePanel, true);
    PlayInterfaceSound(*this, "win");
    CvFirebaseAnalytics::Instance()->LevelComplete();
    AnalyticsManager::TrackAnalytics_LevelCompletes();
}

void UIManager::DisableLevelCompletePanel() {
    SetActive(levelCompletePanel, false);
}

// A failure first offers a revive; the failed panel comes after a refusal.
void UIManager::EnableLevelFailedPanel() {
    // Opens the revive panel in spite of the method's name; levelFailedPanel is opened by
    // enablepanalefornothanks. The loss is therefore reported when the offer appears, whatever the
    // player answers.
    SetActive(LevelRevivePanel, true);
    PlayInterfaceSound(*this, "lose");
    CvFirebaseAnalytics::Instance()->LevelFailed();
    AnalyticsManager::TrackAnalytics_LevelFails();
}

// Goes through the failure path, so an action that opens the revive panel also plays the sound and
// counts a failed level.
void UIManager::EnableLevelRevivePanel() {
    EnableLevelFailedPanel();
}
void UIManager::DisableLevelRevivepanel() {
    SetActive(LevelRevivePanel, false);
}
void UIManager::enablepanalefornothanks() {
    SetActive(levelFailedPanel, true);
}
void UIManager::DisableLevelFailedPanel() {
    SetActive(levelFailedPanel, false);
}
void UIManager::EnableBossMeter() {
    SetActive(bossMeter, true);
}
void UIManager::DisableBossMeter() {
    SetActive(bossMeter, false);
}

void UIManager::PlayBloodEffect() {
    if (bloodEffect) bloodEffect->PlayHitAnimation();
}

void UIManager::HideLoadingPanel(GameObject* target) {
    // On its way out the level already runs: nothing on it takes a press any more (an offer's ad would
    // play over the fight).
    if (target) {
        for (Button* button : target->GetComponentsInChildren<Button>()) button->SetInteractable(false);
    }
    // A null target still starts the routine, which then waits and does nothing.
    StartRoutine(DelayInHiding(target));
}

// The reference is taken by value because the coroutine runs on after the caller has returned, and
// it is tested only after the 0.4 seconds, when the panel is needed.
Routine UIManager::DelayInHiding(Ref<GameObject> target) {
    co_await WaitSeconds(0.4f);
    if (target) target->SetActive(false);
}

void UIManager::SetActive(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void UIManager::SetActive(const Objects& objects, bool active) {
    for (const auto& object : objects) SetActive(object, active);
}
