#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/ContentFolder.h"
#include "engine/core/DataFolder.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/storage/Storage.h"
#include "engine/storage/StorageSystem.h"
#include "src/Registration.h"
#include "src/game/GameplayController.h"
#include "src/levels/GameScenes.h"
#include "tests/support/TempFolder.h"

// The program's own set-up for a test: every component type through the program's registration, the
// source tree's content (test scenes under tests/ are found there too), a data folder of this process
// and test that is removed afterwards with all that was written into it, and a world on the chosen
// backends with its end-of-frame save, stepped by a fixed clock.
class WorldFixture : public ::testing::Test {
protected:
    // No surface, no sound and settings in memory: what a test needs unless it tests drawing, sound or
    // persistence, which choose the real backend here.
    static constexpr Engine::WorldConfig Quiet{Engine::SurfaceBackend::None, Engine::AudioBackend::Silent,
                                               Engine::SettingsBackend::Memory};

    // The same with the settings in SQLite, for tests of what outlives a run.
    static constexpr Engine::WorldConfig OnDisk{Engine::SurfaceBackend::None, Engine::AudioBackend::Silent,
                                                Engine::SettingsBackend::Sqlite};

    explicit WorldFixture(Engine::WorldConfig config = Quiet, float frameSeconds = 0.02f)
        : _config(config), _frameSeconds(frameSeconds) {}

    void SetUp() override {
        RegisterAllComponents();
        Engine::ContentFolder::Set(std::filesystem::path(QM_SOURCE_DIR) / "content");
        Engine::ContentFolder::SetFallback(QM_SOURCE_DIR);
        _data.emplace();
        Engine::DataFolder::Set(_data->Path());
        Engine::Random::InitState(11);
        NewWorld();
    }

    void TearDown() override {
        runner.reset();
        world.reset();
        Engine::Storage::Close();
        Engine::DataFolder::Reset();
        Engine::ContentFolder::SetFallback({});
        _data.reset();
    }

    // A new run of the game on the same data folder; the store stays open, as it would in the program.
    void NewWorld() {
        runner.reset();
        world.reset();
        world = std::make_unique<Engine::World>(_config);
        world->GetSystem<Engine::StorageSystem>();
        runner = std::make_unique<Engine::HeadlessRunner>(*world, _frameSeconds);
    }

    // Closes the store and opens it again from where it keeps the settings.
    void ReopenStore() {
        Engine::Storage::Close();
        Engine::Storage::Open(_config.settings);
    }

    // The template of a content file; fails the test when it cannot be read.
    Engine::GameObject* Template(const std::string& path) {
        std::string error;
        Engine::GameObject* found = world->Templates().Get(path, error);
        EXPECT_NE(found, nullptr) << error;
        return found;
    }

    const std::filesystem::path& DataPath() const { return _data->Path(); }

    // The shipped game on that level number up to its tap-to-start cover, where time stands still. A
    // rewarded ad shows for 1 s and closes 0.5 s after its reward.
    void OpenShippedLevel(int32_t visualLevel) {
        std::ofstream(DataPath() / "adnetwork.json")
            << R"({"countdownSeconds": 1, "autoCloseAfterSeconds": 0.5})";
        GameplayController::SetSelectedVisualLevel(visualLevel);
        world->SetBuildList(GameScenes("quellmark/scenes.json"));
        world->LoadSceneNow(0);
        ASSERT_TRUE(runner->RunUntil([] { return GameplayController::Instance() != nullptr; }, 4));
        ASSERT_TRUE(runner->RunUntil([] { return Engine::Time::TimeScale() == 0; }, 3));
    }

    std::unique_ptr<Engine::World> world;
    std::unique_ptr<Engine::HeadlessRunner> runner;

private:
    Engine::WorldConfig _config;
    float _frameSeconds;
    std::optional<TempFolder> _data;
};
