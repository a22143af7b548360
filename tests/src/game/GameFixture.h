#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "src/game/GameplayController.h"
#include "src/game/PlayerController.h"
#include "src/game/UIManager.h"
#include "src/levels/GameScenes.h"
#include "tests/support/WorldFixture.h"

// An enemy stand-in: registers when it starts and is removed when a test kills it.
class TestEnemy : public Engine::Component {
public:
    void Start() override { GameplayController::Instance()->AddEnemy(); }
    void Kill() {
        GameplayController::Instance()->RemoveEnemy();
        Engine::Destroy(&GetGameObject());
    }
};

// The flow fixture's scene list (tests/src/game/fixtures) on the shared set-up.
class GameFixture : public WorldFixture {
protected:
    static constexpr float Frame = 0.02f;
    static constexpr const char* FlowScenes = "tests/src/game/fixtures/scenes.json";

    explicit GameFixture(Engine::WorldConfig config = Quiet) : WorldFixture(config, Frame) {}

    void SetUp() override {
        Engine::ComponentRegistry::Register<TestEnemy>("TestEnemy");
        WorldFixture::SetUp();
        Engine::Random::InitState(7);
        world->SetBuildList(GameScenes(FlowScenes));
    }

    // A new run of the game on the same data folder.
    void NewWorld(const std::string& sceneList = FlowScenes) {
        WorldFixture::NewWorld();
        world->SetBuildList(GameScenes(sceneList));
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
};
