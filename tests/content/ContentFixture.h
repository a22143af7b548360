/*
 * Gives each test a headless engine that reads the source tree's content and stores into an empty
 * folder of its own. SetUp points the engine's shared static services at known state before it
 * creates the world, and TearDown destroys the world before it closes them.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/Registration.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/DataFolder.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/storage/Storage.h"

// Every component type the shipped content places, the source tree's content, a fresh data folder.
class ContentFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAllComponents();
        Engine::AudioSystem::SetHeadless(true);
        Engine::ContentFolder::Set(std::filesystem::path(QM_SOURCE_DIR) / "content");
        // Named after the running test, so tests with different names do not share a settings.db.
        _data =
            std::filesystem::temp_directory_path() /
            ("qm-content-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(_data);
        std::filesystem::create_directories(_data);
        Engine::DataFolder::Set(_data);
        Engine::Storage::Open(_data / "settings.db");
        // A fixed seed makes each run draw the same random numbers.
        Engine::Random::InitState(11);
        world = std::make_unique<Engine::World>();
    }

    void TearDown() override {
        world.reset();
        Engine::Storage::Close();
        Engine::DataFolder::Reset();
        std::filesystem::remove_all(_data);
    }

    std::unique_ptr<Engine::World> world;

private:
    std::filesystem::path _data;
};
