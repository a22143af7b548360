#include <algorithm>
#include <string>
#include <vector>

#include "engine/navigation/NavMesh.h"
#include "src/game/GameplayController.h"
#include "src/levels/GameScenes.h"
#include "src/levels/LevelManager.h"
#include "tests/support/WorldFixture.h"

using namespace Engine;

// The build bakes the shipped levels' ground ahead of time: every level the game loads finds its mesh
// there, the very data Recast makes of it.
class ShippedNavMeshTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        world->SetBuildList(GameScenes());
    }

    // Loads the level as the game does when it is the stored one, until its ground stands.
    void Load(int id) {
        GameplayController::SetSelectedLevel(id);
        GameplayController::SetSelectedVisualLevel(id);
        // Asked for as the game asks, it comes at the end of the frame.
        world->LoadScene(GameplayController::GameSceneIndex);
        runner->StepFrames(1);
        ASSERT_TRUE(runner->RunUntil(
            [] {
                const GameplayController* controller = GameplayController::Instance();
                const LevelManager* levels = controller ? controller->levelManager.Get() : nullptr;
                const GameObject* level = levels ? levels->LastLoadedLevel() : nullptr;
                return level && levels->LevelLoaded() && level->ActiveInHierarchy();
            },
            20));
    }
};

TEST_F(ShippedNavMeshTest, EveryLevelStandsOnAShippedBakeThatRecastWouldMake) {
    const std::vector<int> ids =
        LevelManager::LevelIdsIn(world->BuildList()[GameplayController::GameSceneIndex].file);
    ASSERT_FALSE(ids.empty());
    NavMesh& mesh = world->GetSystem<NavMesh>();
    std::vector<NavMeshBakeKey> checked;
    for (int id : ids) {
        SCOPED_TRACE("level " + std::to_string(id));
        Load(id);
        ASSERT_TRUE(mesh.HasMesh());
        const NavMeshBake bake = *mesh.CurrentBake();
        if (std::find(checked.begin(), checked.end(), bake.key) != checked.end()) continue;
        checked.push_back(bake.key);
        EXPECT_EQ(mesh.LastBakeSource(), NavMeshBakeSource::Shipped)
            << "no shipped bake for this ground: is " << NavMeshBakeFile::ShippedPath << " up to date?";
        NavMesh recast(*world);
        recast.UseShippedBakes(false);
        ASSERT_TRUE(recast.Bake());
        EXPECT_EQ(recast.CurrentBake()->key, bake.key);
        EXPECT_TRUE(recast.CurrentBake()->data == bake.data);
    }
}
