#include "engine/storage/Storage.h"

#include <gtest/gtest.h>

#include "engine/core/DataFolder.h"
#include "tests/engine/storage/TempFolder.h"

using Engine::DataFolder;
using Engine::Storage;

namespace {

class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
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

    EXPECT_EQ(Storage::GetInt("SelectedLevel", 1), 3);
    Storage::Open(other);
    EXPECT_EQ(Storage::GetInt("SelectedLevel", 1), 9);
    Storage::DeleteKey("SelectedLevel");
    Storage::Flush();
    Storage::Open(other);
    EXPECT_FALSE(Storage::HasKey("SelectedLevel"));
}

}  // namespace
