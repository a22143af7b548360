#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "src/levels/CheckPointsManager.h"
#include "src/powers/PlayerController1.h"

// The throwing range's start: selects the checkpoint chain and puts the player at its first checkpoint
// once the player has found its agent.
class ThrowingRange : public Engine::Component {
public:
    Engine::Ref<CheckPointsManager> checkPointsManager;
    Engine::Ref<PlayerController1> player;
    int32_t groupId = 1;

    static void Describe(Engine::FieldBuilder<ThrowingRange>& f) {
        f.Field("checkPointsManager", &ThrowingRange::checkPointsManager)
            .Field("player", &ThrowingRange::player)
            .Field("groupId", &ThrowingRange::groupId);
    }

    void Start() override;
    Engine::Routine PlacePlayer();
};
