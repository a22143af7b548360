/*
 * Taps the pause button, if there is one, when the app goes to the background.
 */
#include "BackgroundPause.h"

#include "ScreenButtons.h"
#include "engine/input/Input.h"

using namespace Engine;

void BackgroundPause::AfterUpdate() {
    if (!Input::WentToBackground()) return;
    if (Button* button = ScreenButtons::PauseButton()) ScreenButtons::Tap(*button);
}
