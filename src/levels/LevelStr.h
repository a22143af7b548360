/*
 * Describes one level as plain values and references; the two has-flags decide whether the id that
 * follows them counts.
 */
#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"

// One row of the level table.
struct LevelStr {
    int32_t id = 0;
    Engine::Ref<Engine::GameObject> levelObject;
    // May be empty: the player then stays where they are when the level loads.
    Engine::Ref<Engine::Transform> playerPosition;
    bool showBossMeter = false;
    bool hasCheckPointGroup = false;
    // Counts only with hasCheckPointGroup set, so 0 can be a real group id.
    int32_t groupId = 0;
    int32_t environmentId = 0;
    bool hasSkybox = false;
    // Without hasSkybox the load leaves the current sky and fog alone, whatever id stands here.
    int32_t skyboxId = 0;
    bool HasTutorial = false;
    Engine::Ref<Engine::GameObject> Tutorial;

    static void Describe(Engine::FieldBuilder<LevelStr>& f) {
        f.Field("id", &LevelStr::id)
            .Field("levelObject", &LevelStr::levelObject)
            .Field("playerPosition", &LevelStr::playerPosition)
            .Field("showBossMeter", &LevelStr::showBossMeter)
            .Field("hasCheckPointGroup", &LevelStr::hasCheckPointGroup)
            .Field("groupId", &LevelStr::groupId)
            .Field("environmentId", &LevelStr::environmentId)
            .Field("hasSkybox", &LevelStr::hasSkybox)
            .Field("skyboxId", &LevelStr::skyboxId)
            .Field("HasTutorial", &LevelStr::HasTutorial)
            .Field("Tutorial", &LevelStr::Tutorial);
    }
};
