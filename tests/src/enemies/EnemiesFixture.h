#pragma once

#include <gtest/gtest.h>

#include <string>

#include "src/enemies/AnimationManager.h"
#include "src/enemies/EnemyController.h"
#include "src/game/GameplayController.h"
#include "src/game/PlayerController.h"
#include "tests/support/WorldFixture.h"

// The arena fixture (ground, player on layer 8 with a camera), a bare gameplay controller that counts
// enemies, on the shared set-up.
class EnemiesFixture : public WorldFixture {
protected:
    static constexpr float Frame = 0.02f;

    // The arena and a gameplay controller without a level, so that only enemies change its counts.
    void LoadArena() {
        Engine::Instantiate(Template("enemies/fixtures/Arena.json"));
        Engine::GameObject* gameplay = Engine::GameObject::Create("Gameplay");
        gameplay->AddComponent<GameplayController>();
        runner->StepFrames(1);
        gameplay->GetComponent<GameplayController>()->StopAllRoutines();
        player = Engine::FindObjectOfType<PlayerController>();
        ASSERT_NE(player, nullptr);
    }

    // An enemy of the template, before its first frame, so that a test can tune it.
    EnemyController* Spawn(const std::string& name, const Engine::Vector3& position) {
        Engine::GameObject* enemy =
            Engine::Instantiate(Template("enemies/templates/" + name + ".json"), position,
                                Engine::Math::LookRotation({-position.x, 0, -position.z}));
        return enemy->GetComponent<EnemyController>();
    }

    void RunSeconds(float seconds) { runner->RunSeconds(seconds); }

    static bool InState(EnemyController* enemy, const char* state) {
        return enemy->AnimationManager()->animator->GetCurrentAnimatorStateInfo(0).IsName(state);
    }

    PlayerController* player = nullptr;
};
