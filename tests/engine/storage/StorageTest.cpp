/*
 * Checks the process-wide Storage functions: when they open a store, which file that is, and how a
 * world's configuration chooses between SQLite and memory. The open store is shared by all tests
 * in the process, so the fixture closes it before and after each one and points the data folder at
 * a temporary folder.
 */
#include "engine/storage/Storage.h"

#include <gtest/gtest.h>

#include "engine/core/DataFolder.h"
#include "engine/core/World.h"
#include "engine/storage/StorageSystem.h"
#include "tests/support/TempFolder.h"

using Engine::DataFolder;
using Engine::SettingsBackend;
using Engine::Storage;
using Engine::StorageSystem;
using Engine::World;

namespace {

class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A store left open by earlier code would go on serving its own file despite the new data
        // folder.
        Storage::Close();
        DataFolder::Set(folder.Path());
    }
    void TearDown() override {
        Storage::Close();
        DataFolder::Reset();
    }

    TempFolder folder;
};

TEST_F(StorageTest, FirstUseOpensTheDataFolderUntilAnotherFileIsOpened) {
    // Flushing with no store open must not open one; the first read does.
    Storage::Flush();
    EXPECT_FALSE(Storage::IsOpen());
    EXPECT_EQ(Storage::GetInt("SelectedLevel", 1), 1);
    EXPECT_EQ(Storage::GetInt("PlayerLife"), 0);
    EXPECT_TRUE(Storage::IsOpen());
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "settings.db"));
    Storage::SetInt("SelectedLevel", 3);

    // Opening another file flushes the one in use.
    const std::filesystem::path other = folder.Path() / "other.db";
    Storage::Open(other);
    EXPECT_FALSE(Storage::HasKey("SelectedLevel"));
    Storage::SetInt("SelectedLevel", 9);
    Storage::Close();
    EXPECT_FALSE(Storage::IsOpen());

    // After Close the next use goes back to the data folder's file, not to the one opened last.
    EXPECT_EQ(Storage::GetInt("SelectedLevel", 1), 3);
    Storage::Open(other);
    EXPECT_EQ(Storage::GetInt("SelectedLevel", 1), 9);
    Storage::DeleteKey("SelectedLevel");
    Storage::Flush();
    Storage::Open(other);
    EXPECT_FALSE(Storage::HasKey("SelectedLevel"));
}

// The world's configuration picks the store: SQLite in the data folder, or memory that leaves no file
// and forgets everything when closed.
TEST_F(StorageTest, TheWorldsSettingsBackendPicksTheStore) {
    for (SettingsBackend backend : {SettingsBackend::Sqlite, SettingsBackend::Memory}) {
        const bool onDisk = backend == SettingsBackend::Sqlite;
        SCOPED_TRACE(onDisk ? "SQLite" : "memory");
        {
            World world({.settings = backend});
            world.GetSystem<StorageSystem>();
            ASSERT_TRUE(Storage::IsOpen());
            Storage::SetInt("SelectedLevel", 4);
            world.Step(0.02f);
        }
        EXPECT_EQ(std::filesystem::exists(folder.Path() / "settings.db"), onDisk);
        // Closing makes the memory store forget its 4, so the second world reads the default 1,
        // while SQLite reads 4 from the file.
        Storage::Close();
        {
            World world({.settings = backend});
            EXPECT_EQ(Storage::GetInt("SelectedLevel", 1), onDisk ? 4 : 1);
        }
        Storage::Close();
        // Without this the memory round would find the file left by the SQLite round and fail its
        // check that none exists.
        std::filesystem::remove_all(folder.Path() / "settings.db");
    }
}

}  // namespace
