#include <gtest/gtest.h>

#include <filesystem>

#include "app/InspectorActions.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/inspector/InspectorModel.h"
#include "src/game/CoinsManager.h"
#include "src/game/GameplayController.h"
#include "src/levels/GameScenes.h"
#include "tests/support/EnemyStandIn.h"
#include "tests/support/WorldFixture.h"

using namespace Engine;

namespace {

// The stand-in game of the tests, with the inspector's game buttons.
class InspectorActionsTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        ComponentRegistry::Register<EnemyStandIn>("EnemyStandIn");
        world->SetBuildList(GameScenes("tests/support/standin/scenes.json"));
        model = std::make_unique<InspectorModel>(*world);
        AddInspectorActions(*model);
        world->LoadSceneNow(0);
    }
    void TearDown() override {
        // The model was built on a reference to the world, so it goes before the base fixture is
        // torn down.
        model.reset();
        WorldFixture::TearDown();
    }
    void Run(const std::string& name, int value) {
        for (InspectorModel::Action& action : model->Actions()) {
            if (action.name == name) return action.run(value);
        }
        // FAIL leaves only this helper: the test is marked as failed but carries on after the
        // call.
        FAIL() << "no button " << name;
    }

    std::unique_ptr<InspectorModel> model;
};

}  // namespace

TEST_F(InspectorActionsTest, GrantingCoinsAddsToTheStoredCoins) {
    const int32_t before = CoinsManager::GetCoins(CoinsManager::CoinsType::StorageCoins);
    Run("Grant coins", 250);
    EXPECT_EQ(CoinsManager::GetCoins(CoinsManager::CoinsType::StorageCoins), before + 250);
    // A negative amount changes nothing: the total stays at 250 above the start and does not drop
    // to 245.
    Run("Grant coins", -5);
    EXPECT_EQ(CoinsManager::GetCoins(CoinsManager::CoinsType::StorageCoins), before + 250);
}

TEST_F(InspectorActionsTest, JumpingToALevelStartsItThere) {
    ASSERT_TRUE(runner->RunUntil([] { return GameplayController::Instance() != nullptr; }, 10));
    // The stand-in game has two levels; it starts at the first.
    Run("Jump to level", 2);
    // The jump is given up to ten seconds of game time to show, so the level is polled instead of
    // read at once.
    EXPECT_TRUE(runner->RunUntil([] { return GameplayController::CurrentLevel() == 2; }, 10));
    EXPECT_EQ(GameplayController::SelectedVisualLevel(), 2);
}
