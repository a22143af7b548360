/*
 * Runs the content validator on the real game data and on small broken fixtures, and compares the
 * problems it reports. Each test gives the world a list of scenes where levels are to be checked,
 * makes a validator on that world, runs one or more checks and reads the collected problems. The
 * lists are compared as whole text and in order, so a change to a message or to the order of the
 * checks shows up here. The last test covers the rule for which powers a player has at a level.
 */
#include <algorithm>

#include "src/levels/ContentValidator.h"
#include "src/levels/GameScenes.h"
#include "tests/support/WorldFixture.h"

using namespace Engine;
using PowersType = Orb::PowersType;

class ContentValidatorTest : public WorldFixture {};

TEST_F(ContentValidatorTest, TheShippedContentHasNoProblems) {
    // The scene list has to be in place before CheckLevels runs, as the levels are found through
    // it.
    world->SetBuildList(GameScenes());
    ContentValidator validator(*world);
    validator.CheckFilesLoad({"quellmark", "powers", "enemies"});
    validator.CheckLevels();
    EXPECT_EQ(validator.Problems(), std::vector<std::string>{});
}

TEST_F(ContentValidatorTest, ABrokenFixtureReportsEachProblemOnALine) {
    const std::string folder = "tests/src/levels/fixtures/validate/";
    world->SetBuildList(
        {{"Gameplay", {}, folder + "Gameplay.json", {}}, {"Field", {}, folder + "Field.json", {}}});
    ContentValidator validator(*world);
    validator.CheckLevels();
    // Covers a fault on an enemy, on a checkpoint and on a whole level. The lines come grouped by
    // level, and within level 1 the enemy's faults precede the checkpoint's.
    const std::vector<std::string> expected = {
        "level 1: Aside: power Thunder is not the player's yet",
        "level 1: Aside: stands off the navigation mesh",
        "level 1: Aside: out of view of checkpoint 1",
        "level 1: checkpoint 2: counts 1 enemies but 0 stand there",
        "level 1: checkpoint 2: no path from checkpoint 1",
        "level 2: no checkpoint group with id 9",
        "level 3: no environment scene for id 7",
    };
    EXPECT_EQ(validator.Problems(), expected);
    // The summary's 7 problems are the seven lines above, so a line added to the fixture must be
    // counted here too.
    EXPECT_NE(validator.Summary().find("3 levels, 2 checkpoints, 2 enemies checked, 7 problems"),
              std::string::npos)
        << validator.Summary();
}

// The broken fixture's levels with ids 1, 1 and 5 in a table whose maxLevelId is 3.
TEST_F(ContentValidatorTest, LevelIdsMustRunOnceEachFromOneToTheHighest) {
    const std::string folder = "tests/src/levels/fixtures/";
    // The level table comes from its own folder, while the field scene is shared with the test
    // above.
    world->SetBuildList({{"Gameplay", {}, folder + "levelids/Gameplay.json", {}},
                         {"Field", {}, folder + "validate/Field.json", {}}});
    ContentValidator validator(*world);
    validator.CheckLevels();
    // Must stop the test when there are fewer than four, because the copy below reads up to
    // begin() + 4. Further problems may follow and are not compared.
    ASSERT_GE(validator.Problems().size(), 4u);
    const std::vector<std::string> ids(validator.Problems().begin(), validator.Problems().begin() + 4);
    // From ids 1, 1 and 5 with a highest of 3: 1 is doubled, 5 lies above the range, and 2 and 3
    // are missing.
    const std::vector<std::string> expected = {
        "level id 1 is given to 2 levels; only the first is played",
        "level 5: never played, as the ids run from 1 to maxLevelId 3",
        "no level with id 2, where the ids run from 1 to maxLevelId 3",
        "no level with id 3, where the ids run from 1 to maxLevelId 3",
    };
    EXPECT_EQ(ids, expected);
}

// The same two checkpoints, once in the open and once with a ridge across the first one's far side.
TEST_F(ContentValidatorTest, WhatALaterCheckpointPlacesMustBeHiddenFromAnEarlierOne) {
    const std::string folder = "tests/src/levels/fixtures/lineoffire/";
    world->SetBuildList(
        {{"Gameplay", {}, folder + "Gameplay.json", {}}, {"Field", {}, folder + "Field.json", {}}});
    ContentValidator validator(*world);
    validator.CheckLevels();
    // Watcher is named twice because being in the line of fire and detecting the player are
    // separate problems; Later has just the first.
    const std::vector<std::string> expected = {
        "level 1: Edge: out of view of every checkpoint",
        "level 1: checkpoint 1: Later of checkpoint 2 is in the line of fire",
        "level 1: checkpoint 1: Watcher of checkpoint 2 is in the line of fire",
        "level 1: checkpoint 1: Watcher of checkpoint 2 detects the player",
    };
    EXPECT_EQ(validator.Problems(), expected);
}

TEST_F(ContentValidatorTest, AFileThatDoesNotLoadIsReportedWithItsName) {
    ContentValidator validator(*world);
    // Needs no scene list, since this check goes through the files of a folder.
    validator.CheckFilesLoad({"tests/src/levels/broken"});
    ASSERT_EQ(validator.Problems().size(), 1u);
    EXPECT_NE(validator.Problems()[0].find("Dangling.json"), std::string::npos) << validator.Problems()[0];
}

TEST_F(ContentValidatorTest, PowersArriveWithTheTutorialAndTheUnlocks) {
    // The sets do not simply grow: level 3 has water and leaf but no fire, which is back by level
    // 5. Stone joins at 6, 8 adds nothing, and thunder joins at 9.
    const std::vector<std::pair<int32_t, std::set<PowersType>>> cases = {
        {1, {PowersType::Fire}},
        {2, {PowersType::Fire, PowersType::Water}},
        {3, {PowersType::Water, PowersType::Leaf}},
        {5, {PowersType::Fire, PowersType::Water, PowersType::Leaf}},
        {6, {PowersType::Fire, PowersType::Water, PowersType::Leaf, PowersType::Stone}},
        {8, {PowersType::Fire, PowersType::Water, PowersType::Leaf, PowersType::Stone}},
        {9, {PowersType::Fire, PowersType::Water, PowersType::Leaf, PowersType::Stone, PowersType::Thunder}},
    };
    for (const auto& [level, powers] : cases) EXPECT_EQ(ContentValidator::PowersBy(level), powers) << level;
}
