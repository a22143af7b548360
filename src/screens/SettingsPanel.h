#pragma once

#include "engine/core/GameObject.h"

// The settings screen, opened from the pause panel and from the tap-to-start screen. Time stands still
// on both, so the screen only shows and hides. Resetting the progress asks first: only the confirmation
// card's button clears the stored progress, and the game scene then starts afresh.
class SettingsPanel : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> panel;
    Engine::Ref<Engine::GameObject> confirmation;

    static void Describe(Engine::FieldBuilder<SettingsPanel>& f) {
        f.Field("panel", &SettingsPanel::panel).Field("confirmation", &SettingsPanel::confirmation);
    }
    static void RegisterUiActions();

    void Open();
    void Close();
    void AskResetProgress();
    void CancelResetProgress();
    // Does nothing unless the confirmation card is up.
    void ResetProgress();
};
