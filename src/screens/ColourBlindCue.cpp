/*
 * Applies the cue setting to both lists on each update, so a changed setting needs no
 * notification.
 */
#include "src/screens/ColourBlindCue.h"

#include "src/game/PlayerSettings.h"
#include "src/game/UIManager.h"

void ColourBlindCue::Update() {
    const bool cues = PlayerSettings::IsOn(PlayerSettings::Setting::ColourBlindCues);
    UIManager::SetActive(withCues, cues);
    UIManager::SetActive(withoutCues, !cues);
}
