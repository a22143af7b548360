#include <gtest/gtest.h>

#include <filesystem>

#include "app/InspectorActions.h"
#include "app/Registration.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/DataFolder.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/World.h"
#include "engine/inspector/InspectorModel.h"
#include "engine/storage/Storage.h"
#include "src/game/CoinsManager.h"
#include "src/game/GameplayController.h"
#include "src/levels/GameScenes.h"

using namespace Engine;

namespace {

// The game on the small scenes of content/game, with the inspector's game buttons.
class InspectorActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAllComponents();
        ContentFolder::Set(std::filesystem::path(QM_SOURCE_DIR) / "content");
        _data =
            std::filesystem::temp_directory_path() /
            ("qm-inspector-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(_data);
        DataFolder::Set(_data);
        Storage::Open(_data / "settings.db");
        world = std::make_unique<World>();
        world->SetBuildList(GameScenes("game/scenes.json"));
        model = std::make_unique<InspectorModel>(*world);
        AddInspectorActions(*model);
        world->LoadSceneNow(0);
    }
    void TearDown() override {
        model.reset();
        world.reset();
        Storage::Close();
        DataFolder::Reset();
        std::filesystem::remove_all(_data);
    }
    void Run(const std::string& name, int value) {
        for (InspectorModel::Action& action : model->Actions()) {
            if (action.name == name) return action.run(value);
        }
        FAIL() << "no button " << name;
    }

    std::unique_ptr<World> world;
    std::unique_ptr<InspectorModel> model;

private:
    std::filesystem::path _data;
};

}  // namespace

TEST_F(InspectorActionsTest, GrantingCoinsAddsToTheStoredCoins) {
    const int32_t before = CoinsManager::GetCoins(CoinsManager::CoinsType::StorageCoins);
    Run("Grant coins", 250);
    EXPECT_EQ(CoinsManager::GetCoins(CoinsManager::CoinsType::StorageCoins), before + 250);
    Run("Grant coins", -5);
    EXPECT_EQ(CoinsManager::GetCoins(CoinsManager::CoinsType::StorageCoins), before + 250);
}

TEST_F(InspectorActionsTest, JumpingToALevelStartsItThere) {
    HeadlessRunner runner(*world, 1.0f / 60.0f);
    ASSERT_TRUE(runner.RunUntil([] { return GameplayController::Instance() != nullptr; }, 10));
    Run("Jump to level", 3);
    EXPECT_TRUE(runner.RunUntil([] { return GameplayController::CurrentLevel() == 3; }, 10));
    EXPECT_EQ(GameplayController::SelectedVisualLevel(), 3);
}
