#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/ContentFolder.h"
#include "engine/core/DataFolder.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/support/TempFolder.h"

// A world stepped at 50 frames a second, with the data folder (and adnetwork.json) in a folder of its own
// and the game's content.
class AdNetworkFixture : public ::testing::Test {
protected:
    AdNetworkFixture() {
        Engine::DataFolder::Set(folder.Path());
        // The overlay's ad badge is a picture of the game's content.
        Engine::ContentFolder::Set(std::filesystem::path(QM_SOURCE_DIR) / "content");
    }
    ~AdNetworkFixture() override { Engine::DataFolder::Reset(); }

    void WriteSettings(const std::string& json) { std::ofstream(folder.Path() / "adnetwork.json") << json; }

    TempFolder folder;
    Engine::LogCapture log;
    Engine::World world;
    Engine::HeadlessRunner runner{world, 0.02f};
};
