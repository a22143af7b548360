#pragma once

#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "src/levels/CheckPointGroupStr.h"

// The scene's checkpoint chains; the player walks along the selected one.
class CheckPointsManager : public Engine::Component {
public:
    std::vector<CheckPointGroupStr> checkPointGroups;

    static void Describe(Engine::FieldBuilder<CheckPointsManager>& f) {
        f.Field("checkPointGroups", &CheckPointsManager::checkPointGroups);
    }

    // False when no group has the id; nothing is selected then.
    bool AssignCheckPointGroup(int id);
    std::optional<int> FindCheckPointGroupIndexById(int id) const;
    // Empty past the end of the chain or before a group was selected.
    Engine::Ref<Engine::Transform> GetCurrentCheckPointTransform() const;
    void AssignEnemiesInCurrentCheckPoint() const;
    // Advances, then tells whether the new index is still a checkpoint.
    bool HasNextCheckPoint();
    int CurrentCheckPointIndex() const { return _currentCheckPointIndex; }
    int CheckPointCount() const { return static_cast<int>(_currentCheckPointGroup.checkPoints.size()); }

private:
    const CheckPointStr* CurrentCheckPoint() const;

    CheckPointGroupStr _currentCheckPointGroup;
    int _currentCheckPointIndex = 0;
};
