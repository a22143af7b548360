/*
 * Turns key presses into taps on on-screen buttons. The buttons are looked up at each press, so a
 * key whose button is not found does nothing.
 */
#include "DesktopKeys.h"

#include "ScreenButtons.h"
#include "engine/input/Input.h"

using namespace Engine;

void DesktopKeys::AfterUpdate() {
    constexpr KeyCode powerKeys[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::Alpha4,
                                     KeyCode::Alpha5};
    for (size_t i = 0; i < std::size(powerKeys); ++i) {
        if (!Input::GetKeyDown(powerKeys[i])) continue;
        const auto buttons = ScreenButtons::PowerButtonsLeftToRight();
        // With three power buttons shown, keys 4 and 5 have indexes 3 and 4 and are ignored.
        if (i < buttons.size()) ScreenButtons::Tap(*buttons[i]);
    }
    if (Input::GetKeyDown(KeyCode::Escape)) {
        // Back out of the settings screen (and its reset question) before pausing or resuming.
        Button* button = ScreenButtons::Find(nullptr, ScreenButtons::Named({"CancelResetProgress"}));
        if (!button) button = ScreenButtons::Find(nullptr, ScreenButtons::Named({"CloseButton"}));
        if (!button) button = ScreenButtons::PauseButton();
        if (!button) button = ScreenButtons::Find(nullptr, ScreenButtons::Named({"UnPause"}));
        // The first button found wins, so one press of Escape taps at most one.
        if (button) ScreenButtons::Tap(*button);
    }
}
