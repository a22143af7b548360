/*
 * Waits frame by frame until the level and its checkpoints are loaded, then lays out the boss
 * meter once. Update derives the step count and whether a boss is present; Fit hands the count to
 * the meter, places the lights and bars around the centre and redraws the meter.
 */
#include "src/game/BossMeterLayout.h"

#include <algorithm>

#include "src/enemies/EnemyController.h"
#include "src/game/GameplayController.h"
#include "src/levels/CheckPointsManager.h"
#include "src/levels/LevelManager.h"

using namespace Engine;

namespace {

void Place(Component* part, float x) {
    if (!part) return;
    if (auto* rect = part->GetComponent<RectTransform>()) rect->anchoredPosition.x = x;
}

bool HoldsBoss(const GameObject& level) {
    for (const EnemyController* enemy : level.GetComponentsInChildren<EnemyController>(true)) {
        if (enemy->isBoss) return true;
    }
    return false;
}

}  // namespace

void BossMeterLayout::Update() {
    if (_fitted) return;
    const GameplayController* controller = GameplayController::Instance();
    const LevelManager* levels = controller ? controller->levelManager.Get() : nullptr;
    const CheckPointsManager* checkPoints = controller ? controller->CheckPointsManager() : nullptr;
    if (!levels || !checkPoints || !levels->LevelLoaded() || checkPoints->CheckPointCount() == 0) return;
    const GameObject* level = levels->LastLoadedLevel();
    // Walks are one fewer than checkpoints: 5 checkpoints give 4 steps.
    Fit(checkPoints->CheckPointCount() - 1, level && HoldsBoss(*level));
}

void BossMeterLayout::Fit(int steps, bool boss) {
    // Set before the meter is checked, so a missing meter is not tried again on later frames.
    _fitted = true;
    BossLevelMeter* row = meter.Get();
    if (!row) return;
    steps = std::max(0, steps);
    row->bossAfterLevels = steps;
    const float width = static_cast<float>(steps) * spacing;
    const float extra = boss ? labelRoom : 0;
    // Centres the row together with the label's room: 4 steps at spacing 80 with room 110 give a
    // width of 320 and a first light at -215, which puts the goal at 105.
    const float first = -(width + extra) / 2;
    for (size_t i = 0; i < row->bossLevelIndicators.size(); ++i) {
        BossLevelIndicator* light = row->bossLevelIndicators[i].Get();
        if (!light) continue;
        light->GetGameObject().SetActive(static_cast<int>(i) < steps);
        Place(light, first + static_cast<float>(i) * spacing);
    }
    Place(row->bossIndicator.Get(), first + width);
    for (const auto& part : bossParts) {
        if (part) part->SetActive(boss);
    }
    for (const auto& part : goalParts) {
        if (part) part->SetActive(!boss);
    }
    if (track) {
        track->sizeDelta.x = width;
        track->anchoredPosition.x = first + width / 2;
    }
    if (backing) {
        backing->sizeDelta.x = width + extra + 2 * spacing;
        backing->anchoredPosition.x = 0;
    }
    // The meter may have been drawn with the old bossAfterLevels, so it is drawn again with the
    // new one.
    row->Select();
}
