/*
 * Shows and hides the settings panel and its confirmation card, and carries out the progress
 * reset. The card's visibility is the only record that a reset was asked for: AskResetProgress
 * puts it up, and ResetProgress acts only while it shows.
 */
#include "src/screens/SettingsPanel.h"

#include "engine/core/Log.h"
#include "engine/ui/UiActions.h"
#include "src/game/GameplayController.h"
#include "src/game/StoredKeys.h"
#include "src/game/UIManager.h"

using Engine::UiActions;

void SettingsPanel::RegisterUiActions() {
    UiActions::Register<SettingsPanel>("Open", &SettingsPanel::Open);
    UiActions::Register<SettingsPanel>("Close", &SettingsPanel::Close);
    UiActions::Register<SettingsPanel>("AskResetProgress", &SettingsPanel::AskResetProgress);
    UiActions::Register<SettingsPanel>("CancelResetProgress", &SettingsPanel::CancelResetProgress);
    UiActions::Register<SettingsPanel>("ResetProgress", &SettingsPanel::ResetProgress);
}

void SettingsPanel::Open() {
    // Hidden before the panel appears, so a card left active earlier does not come back with it.
    UIManager::SetActive(confirmation, false);
    UIManager::SetActive(panel, true);
}

void SettingsPanel::Close() {
    UIManager::SetActive(confirmation, false);
    UIManager::SetActive(panel, false);
}

void SettingsPanel::AskResetProgress() {
    UIManager::SetActive(confirmation, true);
}

void SettingsPanel::CancelResetProgress() {
    UIManager::SetActive(confirmation, false);
}

void SettingsPanel::ResetProgress() {
    // Asks for the hierarchy, not just the card's own flag: a card that is active under a hidden
    // parent does not count as shown.
    if (!confirmation || !confirmation->ActiveInHierarchy()) return;
    for (const StoredKey* key : StoredKeys::Progress) key->Clear();
    Engine::Log::Info("progress reset");
    // Closed first, so the screen goes away even when there is no controller to reload the scene.
    Close();
    if (GameplayController* game = GameplayController::Instance()) game->ReloadGameScene();
}
