#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/DataFolder.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/navigation/NavigationComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/storage/Storage.h"
#include "engine/ui/UiComponents.h"
#include "src/enemies/AnimationManager.h"
#include "src/enemies/EnemyController.h"
#include "src/enemies/RegisterEnemiesComponents.h"
#include "src/game/GameplayController.h"
#include "src/game/PlayerController.h"
#include "src/game/RegisterGameComponents.h"
#include "src/levels/RegisterLevelsComponents.h"
#include "src/powers/RegisterPowersComponents.h"

// The arena fixture (ground, player on layer 8 with a camera), a bare gameplay controller that counts
// enemies, and a world stepped at 0.02 s frames on a fresh store.
class EnemiesFixture : public ::testing::Test {
protected:
    static constexpr float Frame = 0.02f;

    void SetUp() override {
        Engine::RegisterPhysicsComponents();
        Engine::RegisterNavigationComponents();
        Engine::RegisterAnimationComponents();
        Engine::RegisterRenderComponents();
        Engine::RegisterUiComponents();
        Engine::RegisterAudioComponents();
        RegisterGameComponents();
        RegisterLevelsComponents();
        RegisterPowersComponents();
        RegisterEnemiesComponents();
        Engine::ContentFolder::Set(std::filesystem::path(QM_SOURCE_DIR) / "content");
        _data =
            std::filesystem::temp_directory_path() /
            ("qm-enemies-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(_data);
        std::filesystem::create_directories(_data);
        Engine::DataFolder::Set(_data);
        Engine::Storage::Open(_data / "settings.db");
        Engine::Random::InitState(11);
        world = std::make_unique<Engine::World>();
        runner = std::make_unique<Engine::HeadlessRunner>(*world, Frame);
    }

    void TearDown() override {
        runner.reset();
        world.reset();
        Engine::Storage::Close();
        Engine::DataFolder::Reset();
        std::filesystem::remove_all(_data);
    }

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

    Engine::GameObject* Template(const std::string& path) {
        std::string error;
        Engine::GameObject* found = world->Templates().Get(path, error);
        EXPECT_NE(found, nullptr) << error;
        return found;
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

    std::unique_ptr<Engine::World> world;
    std::unique_ptr<Engine::HeadlessRunner> runner;
    PlayerController* player = nullptr;

private:
    std::filesystem::path _data;
};
