/*
 * Shows or hides the light's selected object; an unset object is skipped.
 */
#include "src/game/BossLevelIndicator.h"

void BossLevelIndicator::Select() {
    if (selectedObj) selectedObj->SetActive(true);
}

void BossLevelIndicator::Deselect() {
    if (selectedObj) selectedObj->SetActive(false);
}
