/*
 * Keeps the step toward the boss in a stored setting and draws the row of lights from it. Start
 * sets the step back to 0, CloserToBossLevel advances it, and both end in Select, which reads the
 * setting again.
 */
#include "src/game/BossLevelMeter.h"

#include "src/game/StoredKeys.h"

int32_t BossLevelMeter::BossLevelIndicatorPref() {
    return StoredKeys::BossLevelIndicatorPref.Get();
}

void BossLevelMeter::SetBossLevelIndicatorPref(int32_t value) {
    StoredKeys::BossLevelIndicatorPref.Set(value);
}

void BossLevelMeter::Start() {
    SetBossLevelIndicatorPref(0);
    Select();
}

void BossLevelMeter::CloserToBossLevel() {
    int32_t p = BossLevelIndicatorPref() + 1;
    // With bossAfterLevels at 4 the step runs from 0 to 4, and the advance from 4 goes back to 0.
    if (p > bossAfterLevels) p = 0;
    SetBossLevelIndicatorPref(p);
    Select();
}

void BossLevelMeter::Select() {
    DeselectAll();
    // DeselectAll covers only the row, so the boss light has to be put out here.
    if (auto* boss = bossIndicator.Get()) boss->Deselect();
    const int32_t p = BossLevelIndicatorPref();
    if (p == bossAfterLevels) {
        if (auto* boss = bossIndicator.Get()) boss->Select();
        return;
    }
    // A row shorter than the steps lights nothing at the missing positions.
    if (p >= 0 && p < bossAfterLevels && p < static_cast<int32_t>(bossLevelIndicators.size())) {
        if (auto* indicator = bossLevelIndicators[static_cast<size_t>(p)].Get()) indicator->Select();
    }
}

void BossLevelMeter::DeselectAll() {
    for (const auto& indicator : bossLevelIndicators) {
        if (indicator) indicator->Deselect();
    }
}

bool BossLevelMeter::IsEligibleForBossLevel() const {
    return BossLevelIndicatorPref() == bossAfterLevels;
}
