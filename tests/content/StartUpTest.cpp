/*
 * Plays the start of the game headless: the first scene of the build list loads, gives way to the
 * game scene, and that one loads its first level until time stands still. The waits follow that
 * order, each with its own time limit, and the log capture opened before the first load lets an
 * error from anywhere on the way fail the test.
 */
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSettings.h"
#include "src/ads/CvAds.h"
#include "src/game/GameplayController.h"
#include "src/game/PlayerController.h"
#include "src/levels/GameScenes.h"
#include "tests/support/WorldFixture.h"

using namespace Engine;

class StartUpTest : public WorldFixture {};

TEST_F(StartUpTest, LoadingOpensTheGameSceneWithTheFirstLevelReadyToPlay) {
    LogCapture log;
    world->SetBuildList(GameScenes("quellmark/scenes.json"));
    world->LoadSceneNow(0);
    runner->StepFrames(1);
    ASSERT_NE(SceneManager::GetSceneByName("Loading"), nullptr);
    EXPECT_EQ(GameplayController::Instance(), nullptr);

    ASSERT_TRUE(runner->RunUntil([] { return GameplayController::Instance() != nullptr; }, 2.5f));
    EXPECT_NE(SceneManager::GetSceneByName("Gameplay"), nullptr);
    EXPECT_EQ(SceneManager::GetSceneByName("Loading"), nullptr);
    // The ads facade came with the start-up scene and stays for the run.
    EXPECT_NE(FindObjectOfType<CvAds>(), nullptr);

    // A time scale of 0 is the sign that the level is ready; the scene, sky and enemy checks below
    // would come too early without this wait.
    ASSERT_TRUE(runner->RunUntil([] { return Time::TimeScale() == 0; }, 2));
    EXPECT_NE(SceneManager::GetSceneByName("Forest"), nullptr);
    EXPECT_EQ(RenderSettings::Skybox()->name, "ForestSky");
    // The first level places seven enemies over its three checkpoints.
    EXPECT_EQ(GameplayController::EnemyCount(), 7);
    GameplayController* game = GameplayController::Instance();
    EXPECT_EQ(game->EnemiesLeftInCheckPoint(), 2);
    EXPECT_NEAR(game->PlayerController()->GetTransform().Position().z, 0, 0.05f);
    for (const LogLine& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}
