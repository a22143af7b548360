/*
 * Shows and flips one stored setting; the state is read afresh each frame, so a change made
 * elsewhere shows here too.
 */
#include "src/screens/SettingToggle.h"

#include "engine/ui/UiActions.h"

void SettingToggle::RegisterUiActions() {
    Engine::UiActions::Register<SettingToggle>("Toggle", &SettingToggle::Toggle);
}

void SettingToggle::Update() {
    const bool on = PlayerSettings::IsOn(setting);
    if (stateText) stateText->text = on ? "ON" : "OFF";
    if (face) face->color = on ? onColor : offColor;
}

void SettingToggle::Toggle() {
    PlayerSettings::Toggle(setting);
    // Repaints at once instead of waiting for the next frame.
    Update();
}
