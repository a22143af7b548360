#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationComponents.h"
#include "engine/core/ComponentRegistry.h"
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
#include "src/ads/RegisterAdsComponents.h"
#include "src/analytics/RegisterAnalyticsComponents.h"
#include "src/game/GameplayController.h"
#include "src/game/PlayerController.h"
#include "src/game/RegisterGameComponents.h"
#include "src/levels/RegisterLevelsComponents.h"
#include "src/powers/RegisterPowersComponents.h"
#include "src/game/UIManager.h"
#include "src/levels/GameScenes.h"

// An enemy stand-in: registers when it starts and is removed when a test kills it.
class TestEnemy : public Engine::Component {
public:
    void Start() override { GameplayController::Instance()->AddEnemy(); }
    void Kill() {
        GameplayController::Instance()->RemoveEnemy();
        Engine::Destroy(&GetGameObject());
    }
};

// A fresh data folder and store, the fixture scene list and a world stepped at 0.02 s frames.
class GameFixture : public ::testing::Test {
protected:
    static constexpr float Frame = 0.02f;

    void SetUp() override {
        Engine::RegisterAnimationComponents();
        Engine::RegisterPhysicsComponents();
        Engine::RegisterNavigationComponents();
        Engine::RegisterRenderComponents();
        Engine::RegisterUiComponents();
        RegisterAdsComponents();
        RegisterAnalyticsComponents();
        RegisterGameComponents();
        RegisterLevelsComponents();
        RegisterPowersComponents();
        Engine::ComponentRegistry::Register<TestEnemy>("TestEnemy");
        Engine::ContentFolder::Set(std::filesystem::path(QM_SOURCE_DIR) / "content");
        _data = std::filesystem::temp_directory_path() /
                ("qm-game-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(_data);
        std::filesystem::create_directories(_data);
        Engine::DataFolder::Set(_data);
        Engine::Storage::Open(_data / "settings.db");
        Engine::Random::InitState(7);
        NewWorld();
    }

    void TearDown() override {
        runner.reset();
        world.reset();
        Engine::Storage::Close();
        Engine::DataFolder::Reset();
        std::filesystem::remove_all(_data);
    }

    // A new run of the game on the same data folder.
    void NewWorld(const std::string& sceneList = "game/fixtures/scenes.json") {
        runner.reset();
        world.reset();
        world = std::make_unique<Engine::World>();
        world->SetBuildList(GameScenes(sceneList));
        runner = std::make_unique<Engine::HeadlessRunner>(*world, Frame);
    }

    void ReopenStore() {
        Engine::Storage::Close();
        Engine::Storage::Open(_data / "settings.db");
    }

    // Loads the game scene and runs its first frame.
    void StartGame() {
        world->LoadSceneNow(GameplayController::GameSceneIndex);
        runner->StepFrames(1);
    }

    // Through the loading second until time stands still, then play.
    void StartPlaying() {
        StartGame();
        ASSERT_TRUE(runner->RunUntil([] { return Engine::Time::TimeScale() == 0; }, 2));
        Controller()->ResetTime();
    }

    GameplayController* Controller() const { return GameplayController::Instance(); }
    UIManager* Ui() const { return Controller()->UIManager(); }
    PlayerController* Player() const { return Controller()->PlayerController(); }

    Engine::GameObject* Find(const std::string& name) const {
        Engine::GameObject* found = nullptr;
        world->ForEachObject([&](Engine::GameObject& o) {
            if (o.Name() != name) return false;
            found = &o;
            return true;
        });
        return found;
    }

    bool IsActive(const std::string& name) const {
        Engine::GameObject* o = Find(name);
        return o && o->ActiveInHierarchy();
    }

    std::vector<TestEnemy*> Enemies() const {
        std::vector<TestEnemy*> found;
        world->ForEachObject([&](Engine::GameObject& o) {
            if (auto* e = o.GetComponent<TestEnemy>()) found.push_back(e);
            return false;
        });
        return found;
    }

    // Removes the first enemy still standing and lets the frame end.
    void KillOne() {
        std::vector<TestEnemy*> enemies = Enemies();
        ASSERT_FALSE(enemies.empty());
        enemies.front()->Kill();
        runner->StepFrames(1);
    }

    void KillAll() {
        while (!Enemies().empty()) KillOne();
    }
    void Hit(int times) {
        for (int i = 0; i < times; ++i) Player()->Death();
    }

    void RunSeconds(float seconds) { runner->RunSeconds(seconds); }

    std::unique_ptr<Engine::World> world;
    std::unique_ptr<Engine::HeadlessRunner> runner;

private:
    std::filesystem::path _data;
};
