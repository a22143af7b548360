/*
 * Checks the level table against the checkpoint chains and the enemies in the level templates.
 * SetUp reads the game scene and keeps its two managers. From there a level's groupId leads to its
 * chain, its levelObject to its enemies, and FoughtFrom to the checkpoint at which an enemy is
 * met. The levels are inspected as loaded and never played.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "engine/core/SceneFile.h"
#include "src/enemies/EnemyController.h"
#include "src/levels/CheckPointsManager.h"
#include "src/levels/ContentValidator.h"
#include "src/levels/LevelManager.h"
#include "tests/support/WorldFixture.h"

using namespace Engine;
using PowersType = Orb::PowersType;

namespace {

// Taken from the validator, so that the tests and the validator hold levels to the same limits.
const float HalfViewDegrees = ContentValidator::HalfViewDegrees;
const float FarthestEnemy = ContentValidator::FarthestEnemy;

// A view into a level template. The controller belongs to the template's object and must not be
// used after that is gone.
struct PlacedEnemy {
    const EnemyController* controller;
    Vector3 position;
};

}  // namespace

// The game scene's level table, checkpoint chains and the enemies that each level template places.
class LevelContentTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        std::vector<GameObject*> roots;
        ASSERT_EQ(SceneFile::Read(*world, "quellmark/scenes/Gameplay.json", roots), "");
        for (GameObject* root : roots) {
            // The managers may sit on different roots, so the search goes on until each is found
            // and keeps the first of each.
            if (!levels) levels = root->GetComponent<LevelManager>();
            if (!checkPoints) checkPoints = root->GetComponent<CheckPointsManager>();
        }
        ASSERT_TRUE(levels && checkPoints);
    }

    // Returns the first group with this id, or null when there is none. The callers assert on the
    // result before they use it.
    const CheckPointGroupStr* Group(int32_t id) const {
        for (const CheckPointGroupStr& group : checkPoints->checkPointGroups)
            if (group.id == id) return &group;
        return nullptr;
    }

    static std::vector<PlacedEnemy> Enemies(const LevelStr& level) {
        std::vector<PlacedEnemy> enemies;
        for (const EnemyController* e : level.levelObject->GetComponentsInChildren<EnemyController>(true))
            enemies.push_back({e, e->GetTransform().Position()});
        return enemies;
    }

    // The index of the checkpoint from which an enemy at `at` is fought, or empty when it stands
    // behind them all. Uses the validator's own rule instead of a second copy of it.
    static std::optional<size_t> FoughtFrom(const CheckPointGroupStr& group, const Vector3& facing,
                                            const Vector3& at) {
        return ContentValidator::FoughtFrom(group, facing, at);
    }

    LevelManager* levels = nullptr;
    CheckPointsManager* checkPoints = nullptr;
};

TEST_F(LevelContentTest, EveryLevelsCheckpointCountsMatchTheEnemiesItPlaces) {
    ASSERT_GE(levels->levels.size(), 6u);
    for (const LevelStr& level : levels->levels) {
        SCOPED_TRACE("level " + std::to_string(level.id));
        // The template, the start position and the group id are all used below, so a level lacking
        // one stops the test here.
        ASSERT_TRUE(level.levelObject && level.playerPosition && level.hasCheckPointGroup);
        const CheckPointGroupStr* group = Group(level.groupId);
        ASSERT_NE(group, nullptr);
        ASSERT_GE(group->checkPoints.size(), 2u);
        ASSERT_LE(group->checkPoints.size(), 5u);
        // The player keeps the start's facing along the whole chain.
        const Vector3 facing = level.playerPosition->Forward();

        // One counter for each checkpoint, with the same index as in the group.
        std::vector<int32_t> placed(group->checkPoints.size(), 0);
        for (const PlacedEnemy& enemy : Enemies(level)) {
            const std::optional<size_t> from = FoughtFrom(*group, facing, enemy.position);
            ASSERT_TRUE(from) << enemy.controller->GetGameObject().Name()
                              << " stands behind every checkpoint";
            placed[*from] += 1;
            // In view of the camera from its checkpoint, not across the level.
            const Vector3 toEnemy =
                enemy.position - group->checkPoints[*from].checkPointTransform->Position();
            // Height is dropped, so angle and distance are measured along the ground and a raised
            // enemy is not counted as farther away.
            const Vector3 flat{toEnemy.x, 0, toEnemy.z};
            // The angle between the facing and the enemy, the same to the left and to the right.
            // With a facing of (0, 0, 1), an enemy 3 to the side and 4 ahead has a dot product of
            // 0.8, which makes about 37 degrees at a distance of 5.
            const float angle = glm::degrees(std::acos(glm::dot(glm::normalize(flat), facing)));
            EXPECT_LT(angle, HalfViewDegrees) << enemy.controller->GetGameObject().Name();
            EXPECT_LT(glm::length(flat), FarthestEnemy) << enemy.controller->GetGameObject().Name();
        }
        for (size_t i = 0; i < placed.size(); ++i) {
            // The scene states this number by hand, apart from the enemies placed, so adding or
            // removing an enemy means changing both.
            EXPECT_EQ(group->checkPoints[i].numberOfEnemies, placed[i]) << "checkpoint " << i + 1;
            EXPECT_GE(placed[i], 2) << "checkpoint " << i + 1;
            EXPECT_LE(placed[i], 7) << "checkpoint " << i + 1;
        }
    }
}

TEST_F(LevelContentTest, TutorialLevelsUseOnlyThePowersTheirButtonsOffer) {
    // The buttons that the tutorial levels show: any other power could not be hit there.
    const std::map<int32_t, std::set<PowersType>> offered = {
        {1, {PowersType::Fire}},
        {2, {PowersType::Fire, PowersType::Water}},
        {3, {PowersType::Water, PowersType::Leaf}},
    };
    for (const auto& [id, powers] : offered) {
        SCOPED_TRACE("level " + std::to_string(id));
        const std::optional<LevelStr> level = levels->GetLevelById(id);
        ASSERT_TRUE(level);
        for (const PlacedEnemy& enemy : Enemies(*level)) {
            EXPECT_TRUE(powers.count(enemy.controller->powerType))
                << enemy.controller->GetGameObject().Name();
            // The check above sees only the power set in the template, so the options that could
            // change it later must be off.
            EXPECT_FALSE(enemy.controller->randomizePowerOnStart);
            EXPECT_FALSE(enemy.controller->canSwitchColorOnHit);
            EXPECT_FALSE(enemy.controller->isBoss);
        }
    }
}

TEST_F(LevelContentTest, TheBossLevelsEndWithABossAndNoOtherLevelHasOne) {
    // Kept by hand: a boss placed in another level fails the test until that level's id is added
    // here.
    const std::set<int32_t> bossLevels = {6, 10, 15};
    for (const LevelStr& level : levels->levels) {
        SCOPED_TRACE("level " + std::to_string(level.id));
        const std::vector<PlacedEnemy> enemies = Enemies(level);
        const auto boss = std::find_if(enemies.begin(), enemies.end(),
                                       [](const PlacedEnemy& e) { return e.controller->isBoss; });
        // Without a boss the search ends at enemies.end(), which is what an ordinary level must
        // give.
        if (!bossLevels.count(level.id)) {
            EXPECT_EQ(boss, enemies.end());
            continue;
        }
        ASSERT_NE(boss, enemies.end());
        const CheckPointGroupStr* group = Group(level.groupId);
        ASSERT_NE(group, nullptr);
        // The boss must belong to the last checkpoint: index 3 in a chain of four. An empty result
        // equals no index, so a boss behind every checkpoint fails too.
        EXPECT_EQ(FoughtFrom(*group, level.playerPosition->Forward(), boss->position),
                  group->checkPoints.size() - 1);
    }
}
