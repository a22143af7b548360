/*
 * Checks how levels, checkpoints, environments and skies are looked up by id and how their scenes
 * are loaded and unloaded. The lookup tests build a manager with a few records in code, often with
 * a repeated id, and expect the first match or nothing. The environment tests load the real game
 * scene with its controller switched off, run the loading routines and look at which scenes are
 * open. The rest check the game's scene list and the start-up scene's timing.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderSettings.h"
#include "src/levels/CheckPointsManager.h"
#include "src/levels/EnvironmentManager.h"
#include "src/levels/LevelManager.h"
#include "src/levels/SkyboxManager.h"
#include "tests/src/game/GameFixture.h"

using namespace Engine;

class LevelsTest : public GameFixture {
protected:
    // The game scene without its controller, so that no level load interferes.
    EnvironmentManager* LoadQuietGameScene() {
        world->LoadSceneNow(GameplayController::GameSceneIndex);
        FindObjectOfType<GameplayController>()->SetEnabled(false);
        return FindObjectOfType<EnvironmentManager>();
    }

    // Places each point at x = group id and z = index, so a position tells which group it came
    // from. Point ids start at 1.
    CheckPointGroupStr Group(int id, int checkPoints) {
        CheckPointGroupStr group;
        group.id = id;
        for (int i = 0; i < checkPoints; ++i) {
            GameObject* point = GameObject::Create("Point");
            point->GetTransform().SetPosition({static_cast<float>(id), 0, static_cast<float>(i)});
            group.checkPoints.push_back({i + 1, &point->GetTransform()});
        }
        return group;
    }
};

TEST_F(LevelsTest, HasNextCheckPointAdvancesPastTheEnd) {
    auto* checkPoints = GameObject::Create("CheckPoints")->AddComponent<CheckPointsManager>();
    checkPoints->checkPointGroups = {Group(5, 3)};
    ASSERT_TRUE(checkPoints->AssignCheckPointGroup(5));
    // The question itself moves the index on: with three points the calls go to 1, 2 and 3, and
    // the last answers false. Asking twice for one step would skip a checkpoint.
    EXPECT_TRUE(checkPoints->HasNextCheckPoint());
    EXPECT_TRUE(checkPoints->HasNextCheckPoint());
    EXPECT_FALSE(checkPoints->HasNextCheckPoint());
    EXPECT_EQ(checkPoints->CurrentCheckPointIndex(), 3);
    // Index 3 is past the last point, so there is no transform to give and the result must be
    // tested before use.
    EXPECT_FALSE(checkPoints->GetCurrentCheckPointTransform());
    EXPECT_FALSE(checkPoints->AssignCheckPointGroup(9));
}

TEST_F(LevelsTest, DuplicateGroupIdsSelectTheFirst) {
    auto* checkPoints = GameObject::Create("CheckPoints")->AddComponent<CheckPointsManager>();
    checkPoints->checkPointGroups = {Group(1, 1), Group(2, 2), Group(2, 3)};
    EXPECT_EQ(checkPoints->FindCheckPointGroupIndexById(2), 1);
    // 3 is a valid number of points here but not a group id, so nothing is found.
    EXPECT_EQ(checkPoints->FindCheckPointGroupIndexById(3), std::nullopt);
    ASSERT_TRUE(checkPoints->AssignCheckPointGroup(2));
    // Group puts its points at x = id, so 2 means a point from a group with id 2.
    EXPECT_EQ(checkPoints->GetCurrentCheckPointTransform()->Position().x, 2);
    // One step and then the end fits the first group with id 2, which has two points; the later
    // one has three and would answer true twice.
    EXPECT_TRUE(checkPoints->HasNextCheckPoint());
    EXPECT_FALSE(checkPoints->HasNextCheckPoint());
}

TEST_F(LevelsTest, LevelLookupsTakeTheFirstRecordOfAnId) {
    auto* levels = GameObject::Create("Levels")->AddComponent<LevelManager>();
    LevelStr plain;
    // Carries a group number but leaves hasCheckPointGroup unset, so the 9 must be ignored.
    plain.id = 4;
    plain.groupId = 9;
    LevelStr grouped = plain;
    grouped.hasCheckPointGroup = true;
    grouped.groupId = 3;
    levels->levels = {plain, grouped};
    // Both records have id 4. The first one decides, so the result is empty although the second
    // has group 3.
    EXPECT_EQ(levels->GetLevelCheckPointGroupId(4), std::nullopt);
    EXPECT_EQ(levels->GetLevelCheckPointGroupId(8), std::nullopt);
    EXPECT_FALSE(levels->GetLevelById(4)->hasCheckPointGroup);
    EXPECT_FALSE(levels->GetLevelById(1).has_value());

    // Numbers the records by position from 1, replacing the doubled 4. The second record becomes
    // id 2 and its group 3 can be reached at last.
    levels->AutoAssignLevelIds();
    EXPECT_EQ(levels->levels[0].id, 1);
    EXPECT_EQ(levels->levels[1].id, 2);
    EXPECT_EQ(levels->GetLevelCheckPointGroupId(2), 3);
}

TEST_F(LevelsTest, LoadWithoutEnvironmentIsLoadedAtOnceAndUnknownIdsLoadNothing) {
    auto* levels = GameObject::Create("Levels")->AddComponent<LevelManager>();
    LevelStr level;
    level.id = 1;
    levels->levels = {level};
    runner->StepFrames(1);
    // An id without a record must leave the loaded flag false, or the game would go on without a
    // level.
    levels->LoadLevelById(2);
    EXPECT_FALSE(levels->LevelLoaded());
    levels->LoadLevelById(1);
    // There is no environment to wait for, so the flag is already true when the call returns, with
    // no frame between.
    EXPECT_TRUE(levels->LevelLoaded());
    EXPECT_EQ(levels->LastLoadedLevel(), nullptr);
}

TEST_F(LevelsTest, EnvironmentLoadingKeepsGameplayAndSkipsARepeatedId) {
    EnvironmentManager* environments = LoadQuietGameScene();
    // The loading is a routine spread over frames, so the test steps the game until the handle
    // reports the end, with a limit.
    RoutineHandle load = environments->StartRoutine(environments->LoadEnvironment(1));
    ASSERT_TRUE(runner->RunUntil([&] { return load.IsDone(); }, 1));
    EXPECT_NE(SceneManager::GetSceneByName("EnvA"), nullptr);
    EXPECT_EQ(environments->currentEnvironment.sceneName, "EnvA");

    // The same id again ends at once and unloads nothing.
    load = environments->StartRoutine(environments->LoadEnvironment(1));
    // Read before a frame has run: the repeated id has to finish inside StartRoutine.
    EXPECT_TRUE(load.IsDone());
    // A few frames, so that an unload started by mistake would have time to finish and be seen.
    runner->StepFrames(3);
    EXPECT_NE(SceneManager::GetSceneByName("EnvA"), nullptr);

    load = environments->StartRoutine(environments->LoadEnvironment(2));
    ASSERT_TRUE(runner->RunUntil([&] { return load.IsDone(); }, 1));
    // Changing from 1 to 2 closes the old environment and opens the new one, while the game scene
    // stays open.
    EXPECT_EQ(SceneManager::GetSceneByName("EnvA"), nullptr);
    EXPECT_NE(SceneManager::GetSceneByName("EnvB"), nullptr);
    EXPECT_NE(SceneManager::GetSceneByName("Gameplay"), nullptr);
    EXPECT_EQ(environments->lastLoadedEnvironmentId, 2);

    // An unknown id loads and unloads nothing.
    load = environments->StartRoutine(environments->LoadEnvironment(9));
    EXPECT_TRUE(load.IsDone());
    runner->StepFrames(3);
    EXPECT_NE(SceneManager::GetSceneByName("EnvB"), nullptr);
}

TEST_F(LevelsTest, UnloadAllKeepsOnlyGameplay) {
    EnvironmentManager* environments = LoadQuietGameScene();
    // These loads add to the open scenes: with Gameplay there are three after two frames.
    SceneManager::LoadSceneAsync("EnvA");
    SceneManager::LoadSceneAsync("EnvB");
    runner->StepFrames(2);
    ASSERT_EQ(SceneManager::SceneCount(), 3);
    // UnloadAll is static and belongs to no object, so a component has to run its routine.
    environments->StartRoutine(EnvironmentManager::UnloadAll());
    runner->StepFrames(2);
    ASSERT_EQ(SceneManager::SceneCount(), 1);
    EXPECT_EQ(SceneManager::GetSceneAt(0)->Name(), "Gameplay");
}

TEST_F(LevelsTest, EnvironmentIdZeroLoadsEveryTime) {
    EnvironmentManager* environments = LoadQuietGameScene();
    // Replaces the scene's own list with a single record of id 0.
    environments->environments = {{0, "EnvA"}};
    for (int i = 0; i < 2; ++i) {
        RoutineHandle load = environments->StartRoutine(environments->LoadEnvironment(0));
        // The second pass must start a real load again, unlike a repeated id 1, which is done at
        // once.
        EXPECT_FALSE(load.IsDone());
        ASSERT_TRUE(runner->RunUntil([&] { return load.IsDone(); }, 1));
    }
}

TEST_F(LevelsTest, GameSceneListStartsWithLoadingThenGameplay) {
    const std::vector<SceneEntry> scenes = GameScenes();
    // Stops the test before the fixed indexes below are read from a list that is too short.
    ASSERT_GE(scenes.size(), 4u);
    EXPECT_EQ(scenes[0].name, "Loading");
    EXPECT_EQ(scenes[1].name, "Gameplay");
    EXPECT_EQ(scenes[1].aliases, std::vector<std::string>{"Quellmark"});
    world->SetBuildList(scenes);
    // The alias must lead to the same index as the scene's own name.
    EXPECT_EQ(world->FindBuildIndex("Quellmark"), 1);
    // Opens each listed scene in turn with a fresh capture, so a logged line is tied to the scene
    // that caused it.
    for (int i = 0; i < static_cast<int>(scenes.size()); ++i) {
        LogCapture log;
        world->LoadSceneNow(i);
        // The text after << is evaluated only when the check fails, and then there is at least one
        // line, so front() is not called on an empty list.
        EXPECT_TRUE(log.Lines().empty())
            << scenes[static_cast<size_t>(i)].name << ": " << log.Texts().front();
    }
}

TEST_F(LevelsTest, ABrokenSceneListIsReported) {
    LogCapture log;
    // A missing file gives an empty list and one error that names the path, not a crash.
    EXPECT_TRUE(GameScenes("missing/scenes.json").empty());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find("missing/scenes.json"), std::string::npos);
}

TEST_F(LevelsTest, StartUpSceneOpensTheGameAfterTwoSeconds) {
    world->LoadSceneNow(0);
    runner->StepFrames(1);
    // 1.9 s is just short of the two seconds and 1.9 + 0.2 = 2.1 s just past them, so the change
    // must fall in between.
    RunSeconds(1.9f);
    EXPECT_EQ(SceneManager::GetSceneByName("Gameplay"), nullptr);
    RunSeconds(0.2f);
    EXPECT_NE(SceneManager::GetSceneByName("Gameplay"), nullptr);
    // The start-up scene is replaced, not kept open beside the game.
    EXPECT_EQ(SceneManager::GetSceneByName("Loading"), nullptr);
}

TEST_F(LevelsTest, SelectSkySetsFogAndSkyTogetherOrNothing) {
    auto* skies = GameObject::Create("Skies")->AddComponent<SkyboxManager>();
    auto sky = [](int id, Color fog, const char* name) {
        SkyStr s;
        s.id = id;
        s.fogColor = fog;
        s.skyMat = std::make_shared<Material>("Sky");
        s.skyMat->name = name;
        return s;
    };
    // Id 5 appears twice, green before blue, so index 1 and the green sky are the right answers.
    skies->skys = {sky(3, Color(1, 0, 0), "Red"), sky(5, Color(0, 1, 0), "Green"),
                   sky(5, Color(0, 0, 1), "Blue")};
    EXPECT_EQ(skies->FindSkyIndexById(5), 1);
    EXPECT_EQ(skies->FindSkyIndexById(4), std::nullopt);

    skies->SelectSky(5);
    EXPECT_EQ(RenderSettings::FogColor(), Color(0, 1, 0));
    EXPECT_EQ(RenderSettings::Skybox()->name, "Green");
    // No sky has id 4. Fog and skybox must both stay green, as changing one alone would leave them
    // mismatched.
    skies->SelectSky(4);
    EXPECT_EQ(RenderSettings::FogColor(), Color(0, 1, 0));
    EXPECT_EQ(RenderSettings::Skybox()->name, "Green");
}
