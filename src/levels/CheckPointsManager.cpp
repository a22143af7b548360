/*
 * Selects one checkpoint chain by id and steps through it, handing out the current position and
 * the enemy count to clear. A level first assigns a group, then reads the current checkpoint, and
 * moves on with HasNextCheckPoint.
 */
#include "src/levels/CheckPointsManager.h"

#include "src/game/GameplayController.h"

// The group is copied, so later edits to checkPointGroups do not reach the running chain. An
// unknown id returns before anything changes, which leaves an earlier selection in force.
bool CheckPointsManager::AssignCheckPointGroup(int id) {
    std::optional<int> index = FindCheckPointGroupIndexById(id);
    if (!index) return false;
    _currentCheckPointGroup = checkPointGroups[static_cast<size_t>(*index)];
    _currentCheckPointIndex = 0;
    return true;
}

std::optional<int> CheckPointsManager::FindCheckPointGroupIndexById(int id) const {
    for (size_t i = 0; i < checkPointGroups.size(); ++i) {
        if (checkPointGroups[i].id == id) return static_cast<int>(i);
    }
    return std::nullopt;
}

Engine::Ref<Engine::Transform> CheckPointsManager::GetCurrentCheckPointTransform() const {
    const CheckPointStr* checkPoint = CurrentCheckPoint();
    return checkPoint ? checkPoint->checkPointTransform : Engine::Ref<Engine::Transform>();
}

void CheckPointsManager::AssignEnemiesInCurrentCheckPoint() const {
    const CheckPointStr* checkPoint = CurrentCheckPoint();
    GameplayController* controller = GameplayController::Instance();
    if (checkPoint && controller) controller->SetEnemiesLeftInCheckPoint(checkPoint->numberOfEnemies);
}

bool CheckPointsManager::HasNextCheckPoint() {
    // Each call moves the index, so asking twice skips a checkpoint. In a chain of 3, index 2
    // becomes 3 and the answer is false; CurrentCheckPoint then gives null.
    ++_currentCheckPointIndex;
    return _currentCheckPointIndex < static_cast<int>(_currentCheckPointGroup.checkPoints.size());
}

const CheckPointStr* CheckPointsManager::CurrentCheckPoint() const {
    const auto& checkPoints = _currentCheckPointGroup.checkPoints;
    if (_currentCheckPointIndex < 0 || _currentCheckPointIndex >= static_cast<int>(checkPoints.size()))
        return nullptr;
    return &checkPoints[static_cast<size_t>(_currentCheckPointIndex)];
}
