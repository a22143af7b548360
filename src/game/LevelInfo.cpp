/*
 * Polls the selected visual level and rewrites the label only on a change; the lowest-integer
 * start forces the first write.
 */
#include "src/game/LevelInfo.h"

#include <string>

#include "src/game/GameplayController.h"

void LevelInfo::Update() {
    const int32_t level = GameplayController::SelectedVisualLevel();
    if (level == _currentLevel) return;
    _currentLevel = level;
    if (levelText) levelText->text = "Level: " + std::to_string(_currentLevel);
}

void LevelInfo::AssignText() {
    levelText = GetComponent<Engine::Text>();
}
