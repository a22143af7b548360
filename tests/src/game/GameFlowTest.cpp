/*
 * Plays the game from loading through fights, walks, wins and defeats to restarts, and checks
 * panels, stored progress and the clock on the way. Most tests call StartPlaying, which passes the
 * loading second and lets time run, then move the flow on with KillOne, KillAll or Hit and use
 * RunSeconds to look just before and just after a delayed effect is due. The level comes from
 * stored keys, so those are set before the scene loads. A reload destroys the controller, so tests
 * that cross one hold the old one in a Ref and fetch the new one afterwards.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/storage/SettingsStore.h"
#include "src/game/BossLevelMeter.h"
#include "src/game/CoinsManager.h"
#include "src/game/StoredKeys.h"
#include "src/levels/CheckPointsManager.h"
#include "src/levels/LevelManager.h"
#include "tests/src/game/GameFixture.h"

using namespace Engine;

namespace {

// Counts the player's static events.
class EventCounter : public Component {
public:
    int deaths = 0;
    int revives = 0;
    // The events are static and outlive this object, so OnDisable must remove exactly what is
    // added here; otherwise an event could call a counter that is gone.
    void OnEnable() override {
        PlayerController::OnDeath.Add(this, &EventCounter::Died);
        PlayerController::OnRevive.Add(this, &EventCounter::Revived);
    }
    void OnDisable() override {
        PlayerController::OnDeath.Remove(this, &EventCounter::Died);
        PlayerController::OnRevive.Remove(this, &EventCounter::Revived);
    }
    void Died() { ++deaths; }
    void Revived() { ++revives; }
};

}  // namespace

class GameFlowTest : public GameFixture {
protected:
    EventCounter* Counter() {
        GameObject* o = GameObject::Create("Counter");
        // Keeps the counter alive when a scene is loaded, so its totals do not vanish with the
        // scene.
        DontDestroyOnLoad(o);
        return o->AddComponent<EventCounter>();
    }
};

TEST_F(GameFlowTest, LoadingCoversOneSecondThenTimeStandsStill) {
    StartGame();
    EXPECT_EQ(StoredKeys::SelectedLevel.Get(), 1);
    EXPECT_TRUE(IsActive("LoadingPanel"));
    EXPECT_TRUE(IsActive("GameplayPanel"));
    EXPECT_TRUE(IsActive("PowerButtons"));
    EXPECT_FALSE(IsActive("PowerButtonsScroller"));

    // The first frame and these 0.9 s make 0.92 s, still under the loading second. The 0.2 s
    // further down carry the clock past it.
    RunSeconds(0.9f);
    EXPECT_TRUE(IsActive("LoadingPanel"));
    EXPECT_EQ(Time::TimeScale(), 1);
    // The environment came in beside the game scene and the player stands at the first checkpoint.
    EXPECT_NE(SceneManager::GetSceneByName("EnvA"), nullptr);
    EXPECT_NE(SceneManager::GetSceneByName("Gameplay"), nullptr);
    EXPECT_TRUE(Player()->GetGameObject().ActiveInHierarchy());
    const Vector3 at = Player()->GetTransform().Position();
    EXPECT_FLOAT_EQ(at.x, 0);
    EXPECT_FLOAT_EQ(at.z, 0);
    // Its agent stands it on the baked ground, to the mesh's height resolution.
    EXPECT_NEAR(at.y, 1, 0.15f);
    EXPECT_TRUE(Player()->agent->IsStopped());
    EXPECT_FALSE(Player()->agent->UpdateRotation());
    // Two of the level's three enemies belong to the first checkpoint, which leaves one for the
    // second.
    EXPECT_EQ(Controller()->EnemiesLeftInCheckPoint(), 2);
    EXPECT_EQ(GameplayController::EnemyCount(), 3);
    EXPECT_TRUE(IsActive("BossMeter"));

    RunSeconds(0.2f);
    EXPECT_FALSE(IsActive("LoadingPanel"));
    EXPECT_EQ(Time::TimeScale(), 0);

    // Waiting: nothing advances until a control restores time.
    const double now = Time::Now();
    RunSeconds(5);
    // Frames still run at time scale 0 but add nothing to the game clock, so the two times can be
    // compared exactly.
    EXPECT_EQ(Time::Now(), now);
    Controller()->ResetTime();
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
    RunSeconds(0.1f);
    EXPECT_GT(Time::Now(), now);
}

TEST_F(GameFlowTest, ClearingCheckPointsWalksOnAndTheLastRemovalWins) {
    LogCapture log;
    StartPlaying();
    CheckPointsManager* checkPoints = Controller()->CheckPointsManager();
    KillOne();
    EXPECT_EQ(Controller()->EnemiesLeftInCheckPoint(), 1);
    EXPECT_EQ(GameplayController::EnemyKillCount, 1);
    EXPECT_EQ(BossLevelMeter::BossLevelIndicatorPref(), 0);

    // The second removal empties the first checkpoint, which starts the walk within the same call
    // chain.
    KillOne();
    // The walk takes over the next checkpoint's count and advances the boss meter.
    EXPECT_EQ(checkPoints->CurrentCheckPointIndex(), 1);
    EXPECT_EQ(Controller()->EnemiesLeftInCheckPoint(), 1);
    EXPECT_EQ(BossLevelMeter::BossLevelIndicatorPref(), 1);
    EXPECT_FALSE(IsActive("LevelCompletePanel"));

    KillOne();
    // At the last checkpoint nothing more is walked to, and the level is won at once.
    EXPECT_EQ(BossLevelMeter::BossLevelIndicatorPref(), 1);
    EXPECT_EQ(Controller()->EnemiesLeftInCheckPoint(), 0);
    EXPECT_TRUE(IsActive("LevelCompletePanel"));
    EXPECT_FALSE(IsActive("LevelRevivePanel"));
    EXPECT_TRUE(GameplayController::IsGameOver());
    EXPECT_TRUE(log.Contains("game complete"));
}

TEST_F(GameFlowTest, WalkingFollowsTheMeshToTheNextCheckPoint) {
    StartPlaying();
    NavMeshAgent* agent = Player()->agent.Get();
    const Quaternion facing = Player()->GetTransform().Rotation();
    KillOne();
    // One enemy is still standing, so the player must not have left the first mark yet.
    RunSeconds(0.5f);
    EXPECT_NEAR(Player()->GetTransform().Position().z, 0, 0.01f);

    KillOne();
    EXPECT_FALSE(agent->IsStopped());
    EXPECT_NEAR(agent->Destination().z, 10, 0.2f);
    RunSeconds(1);
    // A place well between the two marks after one second shows a real walk and not a jump to the
    // goal.
    const float halfway = Player()->GetTransform().Position().z;
    EXPECT_GT(halfway, 1);
    EXPECT_LT(halfway, 9);
    // An ASSERT, because the places checked below mean nothing unless the player has come within
    // the arrival tolerance.
    ASSERT_TRUE(runner->RunUntil(
        [&] {
            return agent->RemainingDistance() - agent->StoppingDistance() <=
                   PlayerController::ArrivalTolerance;
        },
        4));
    // Arrival is reported while there is still a little way to go, so one more second lets the
    // player close the gap to the mark.
    RunSeconds(1);
    const Vector3 at = Player()->GetTransform().Position();
    EXPECT_NEAR(at.x, 0, 0.05f);
    // Arrived, the player stands on the mark itself, where the throws are aimed from.
    EXPECT_NEAR(at.z, 10, 0.05f);
    EXPECT_NEAR(at.y, 1, 0.15f);
    // The agent never turns the player.
    EXPECT_EQ(Player()->GetTransform().Rotation(), facing);
}

TEST_F(GameFlowTest, MoveAtTheLastCheckPointOnlyReleasesTheAgent) {
    StartPlaying();
    CheckPointsManager* checkPoints = Controller()->CheckPointsManager();
    ASSERT_TRUE(checkPoints->HasNextCheckPoint());
    Player()->MoveToFirstCheckPoint();
    NavMeshAgent* agent = Player()->agent.Get();
    ASSERT_TRUE(agent->IsStopped());
    const Vector3 destination = agent->Destination();
    // Neither checkpoint of this level has 5 enemies, so taking over a checkpoint's count would
    // overwrite the number and be noticed.
    Controller()->SetEnemiesLeftInCheckPoint(5);

    Player()->MoveToNextCheckPoint();
    EXPECT_FALSE(agent->IsStopped());
    EXPECT_EQ(agent->Destination(), destination);
    EXPECT_EQ(BossLevelMeter::BossLevelIndicatorPref(), 0);
    EXPECT_EQ(Controller()->EnemiesLeftInCheckPoint(), 5);
}

TEST_F(GameFlowTest, PlacingThePlayerDropsTheWalk) {
    StartPlaying();
    KillOne();
    KillOne();
    // The walk to the next mark takes longer than this, so the player is moved in the middle of
    // it.
    RunSeconds(0.5f);
    ASSERT_TRUE(Player()->agent->HasPath());
    Player()->SetPlayerPosition({3, 1, -5}, Math::Euler({0, 90, 0}));
    // If the old path were kept, this second would carry the player away from the new place
    // towards the checkpoint.
    RunSeconds(1);
    const Vector3 at = Player()->GetTransform().Position();
    EXPECT_NEAR(at.x, 3, 0.05f);
    EXPECT_NEAR(at.z, -5, 0.05f);
    // Dropping the path must not switch the agent off, as later walks still need it.
    EXPECT_TRUE(Player()->agent->Enabled());
    EXPECT_FALSE(Player()->agent->HasPath());
}

TEST_F(GameFlowTest, GlovesWearTheStoredLookEachFrame) {
    StartPlaying();
    std::vector<std::shared_ptr<Texture>> looks;
    // Five separate textures. The checks below compare pointers, so which object is worn matters
    // and not its colour.
    for (int i = 0; i < 5; ++i) looks.push_back(Texture::Solid(Color(0.2f * static_cast<float>(i), 0, 0)));
    Player()->GlovesTextures = looks;
    std::vector<MeshRenderer*> gloves;
    for (const char* name : {"LeftGlove", "RightGlove"}) {
        GameObject* glove = GameObject::Create(name);
        gloves.push_back(glove->AddComponent<MeshRenderer>());
        Player()->Gloves.push_back(glove);
    }
    // Pairs of stored number and look expected. There are looks 0 to 4, so 7 and -1 match none and
    // the gloves keep look 3 from the case before; the order of the cases matters.
    const std::pair<int, int> cases[] = {{0, 0}, {3, 3}, {7, 3}, {-1, 3}, {4, 4}};
    for (auto [stored, shown] : cases) {
        StoredKeys::GlovesTextureNumber.Set(stored);
        runner->StepFrames(1);
        for (MeshRenderer* glove : gloves) {
            EXPECT_EQ(glove->GetMaterial()->MainTexture(), looks[static_cast<size_t>(shown)]) << stored;
            EXPECT_EQ(glove->GetMaterial()->GetTexture(PlayerController::EmissionMap),
                      looks[static_cast<size_t>(shown)])
                << stored;
        }
    }
    // A glove given another material, and one replaced by another object, are dressed on the next frame.
    gloves[0]->material = std::make_shared<Material>();
    // The list entry is replaced before the next frame, so the player does not go on with the
    // destroyed glove. The stored number is still 4, so both gloves must take look 4 without any
    // change to the setting.
    Destroy(&gloves[1]->GetGameObject());
    GameObject* spare = GameObject::Create("SpareGlove");
    gloves[1] = spare->AddComponent<MeshRenderer>();
    Player()->Gloves[1] = spare;
    runner->StepFrames(1);
    for (MeshRenderer* glove : gloves) {
        EXPECT_EQ(glove->GetMaterial()->MainTexture(), looks[4]) << glove->GetGameObject().Name();
        EXPECT_EQ(glove->GetMaterial()->GetTexture(PlayerController::EmissionMap), looks[4]);
    }
}

TEST_F(GameFlowTest, LevelsSelectTheirSkyWhenTheyHaveOne) {
    const auto hex = [](const char* text) {
        Color color;
        EXPECT_TRUE(Color::FromHex(text, color));
        return color;
    };
    // Set after the scene load but before the level's own sky is applied. Level 3 brings no sky,
    // so both this fog and the sky named Before must survive there.
    const Color before(0.5f, 0.5f, 0.5f);
    const struct {
        int level;
        Color fog;
        const char* sky;
    } cases[] = {{1, hex("#336699"), "Dawn"}, {2, hex("#cc9944"), "Dusk"}, {3, before, "Before"}};
    for (const auto& c : cases) {
        NewWorld();
        StoredKeys::SelectedLevel.Set(c.level);
        world->LoadSceneNow(GameplayController::GameSceneIndex);
        RenderSettings::SetFogColor(before);
        auto sky = std::make_shared<Material>("Sky");
        sky->name = "Before";
        RenderSettings::SetSkybox(sky);
        // Long enough for the level to load and choose its sky, which does not happen in
        // LoadSceneNow itself.
        RunSeconds(0.3f);
        EXPECT_EQ(RenderSettings::FogColor(), c.fog) << "level " << c.level;
        EXPECT_EQ(RenderSettings::Skybox()->name, c.sky) << "level " << c.level;
    }
}

TEST_F(GameFlowTest, CheckPointWithNoEnemiesWaitsForTheNextRemoval) {
    StoredKeys::SelectedLevel.Set(2);
    StoredKeys::SelectedVisualLevel.Set(2);
    StartPlaying();
    // The first checkpoint of level 2 holds no enemies. An empty one is not skipped on arrival, so
    // the index stays at 0 until an enemy is removed.
    EXPECT_EQ(Controller()->EnemiesLeftInCheckPoint(), 0);
    EXPECT_FALSE(IsActive("BossMeter"));
    EXPECT_EQ(Controller()->CheckPointsManager()->CurrentCheckPointIndex(), 0);
    // This removal finds nothing left to wait for, so the player walks on and takes over the next
    // checkpoint's count of 1.
    KillOne();
    EXPECT_EQ(Controller()->CheckPointsManager()->CurrentCheckPointIndex(), 1);
    EXPECT_EQ(Controller()->EnemiesLeftInCheckPoint(), 1);
    KillOne();
    EXPECT_TRUE(IsActive("LevelCompletePanel"));
}

TEST_F(GameFlowTest, LevelWithoutCheckPointGroupEndsByItsCount) {
    StoredKeys::SelectedLevel.Set(3);
    StartPlaying();
    const Vector3 at = Player()->GetTransform().Position();
    // The player is placed even though this level has no checkpoint group.
    EXPECT_FLOAT_EQ(at.z, -5);
    KillAll();
    EXPECT_TRUE(IsActive("LevelCompletePanel"));
    // No walk took place, so the boss meter never moved.
    EXPECT_EQ(BossLevelMeter::BossLevelIndicatorPref(), 0);
}

TEST_F(GameFlowTest, WinPaysAfterTwoSecondsAndAdvancesTheCounters) {
    StartPlaying();
    KillAll();
    Ref<GameplayController> first = Controller();
    first->NextLevel();
    // The award is due two seconds after NextLevel(): nothing may be paid at 1.9 s, and all of it
    // must be there at 2.1 s.
    RunSeconds(1.9f);
    EXPECT_EQ(CoinsManager::GetCoins(CoinsManager::CoinsType::StorageCoins), 0);
    RunSeconds(0.2f);
    EXPECT_TRUE(IsActive("UserRewardPanel"));
    EXPECT_EQ(CoinsManager::GetCoins(CoinsManager::CoinsType::StorageCoins), 100);
    EXPECT_EQ(StoredKeys::LevelCoins.Get(), 100);
    EXPECT_EQ(StoredKeys::SelectedLevel.Get(), 2);
    EXPECT_EQ(StoredKeys::SelectedVisualLevel.Get(), 2);
    // The counters of the finished level are cleared together with the award, ahead of any reload.
    EXPECT_FALSE(GameplayController::IsGameOver());
    EXPECT_EQ(GameplayController::EnemyKillCount, 0);
    // While the reward panel is up nothing reloads by itself, so the same controller is still
    // alive a second later.
    RunSeconds(1);
    EXPECT_TRUE(first);

    // The reward panel's way on reloads the game scene for level 2.
    first->Home();
    RunSeconds(0.2f);
    // The Ref turns false when the old scene goes. The assert that follows guards the calls that
    // need the new controller.
    EXPECT_FALSE(first);
    ASSERT_NE(Controller(), nullptr);
    // The environment is loaded beside the game scene and arrives a little later than its
    // controller.
    RunSeconds(0.2f);
    EXPECT_EQ(GameplayController::CurrentLevel(), 2);
    EXPECT_EQ(SceneManager::GetSceneByName("EnvA"), nullptr);
    EXPECT_NE(SceneManager::GetSceneByName("EnvB"), nullptr);
    EXPECT_EQ(GameplayController::EnemyCount(), 2);
}

TEST_F(GameFlowTest, StoredMultipleCoinsRaisesTheAwardOnce) {
    // With this flag set, the win raises the stored 100 level coins to 200 and pays that sum. The
    // flag must then be 0 again, or the next win would be raised as well.
    StoredKeys::MultipleCoins.Set(1);
    StoredKeys::LevelCoins.Set(100);
    StartPlaying();
    KillAll();
    Controller()->NextLevel();
    RunSeconds(2.1f);
    EXPECT_EQ(CoinsManager::GetCoins(CoinsManager::CoinsType::StorageCoins), 200);
    EXPECT_EQ(StoredKeys::LevelCoins.Get(), 200);
    EXPECT_EQ(StoredKeys::MultipleCoins.Get(), 0);
}

TEST_F(GameFlowTest, WinsAroundVisualLevelNineAndTheLastLevel) {
    struct Case {
        int level;
        int visual;
        int completed;
        bool rewardPanel;
        bool reloads;
        int nextLevel;  // 0: drawn from 4 to 5
    };
    // Visual levels 8 and 6 stop at the reward panel, while 9 and 12 go straight to a reload.
    // Level 6 is the last, so winning it sets the completed mark and draws the next id from 4 and
    // 5; the fourth case starts with that mark set and draws as well.
    const Case cases[] = {
        {1, 8, 0, true, false, 2},
        {2, 9, 0, false, true, 3},
        {6, 6, 0, true, false, 0},
        {4, 12, 1, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", visual " << c.visual);
        NewWorld();
        StoredKeys::SelectedLevel.Set(c.level);
        StoredKeys::SelectedVisualLevel.Set(c.visual);
        StoredKeys::LevelsAreCompleted.Set(c.completed);
        StartPlaying();
        KillAll();
        Ref<GameplayController> won = Controller();
        won->NextLevel();
        // Just past the two seconds, so the outcome is stored but the old scene is still there and
        // its panels can be read. The 0.15 s further down let a pending reload run.
        RunSeconds(2.01f);
        EXPECT_EQ(IsActive("UserRewardPanel"), c.rewardPanel);
        EXPECT_EQ(IsActive("LoadingPanel"), !c.rewardPanel);
        EXPECT_EQ(StoredKeys::SelectedVisualLevel.Get(), c.visual + 1);
        const int next = StoredKeys::SelectedLevel.Get();
        if (c.nextLevel) {
            EXPECT_EQ(next, c.nextLevel);
            EXPECT_EQ(StoredKeys::LevelsAreCompleted.Get(), 0);
        } else {
            EXPECT_TRUE(next == 4 || next == 5) << next;
            EXPECT_EQ(StoredKeys::LevelsAreCompleted.Get(), 1);
        }
        RunSeconds(0.15f);
        EXPECT_EQ(!won, c.reloads);
    }
}

TEST_F(GameFlowTest, AWinAtTheHighestLevelNumberKeepsItAndStillReloads) {
    // Adding one to this number would overflow, so the win must leave it as it is.
    StoredKeys::SelectedVisualLevel.Set(std::numeric_limits<int32_t>::max());
    StartPlaying();
    KillAll();
    Ref<GameplayController> won = Controller();
    won->NextLevel();
    RunSeconds(2.01f);
    EXPECT_EQ(StoredKeys::SelectedVisualLevel.Get(), std::numeric_limits<int32_t>::max());
    // The number is far past the tutorial and reward range, so the way on is the direct reload, as
    // for visual levels 9 and 12 above.
    EXPECT_TRUE(IsActive("LoadingPanel"));
    RunSeconds(0.15f);
    EXPECT_FALSE(won);
}

// A tutorial level's number shows only its own level's power buttons; paired with another level by a
// damaged store, it follows the level.
TEST_F(GameFlowTest, ATutorialLevelNumberWithAnotherLevelFollowsTheLevel) {
    struct Case {
        int32_t level, visual, shown;
    };
    // Numbers 1 to 3 belong to their own levels: level 2 with number 1 is shown as 2, and level 5
    // with number 3 as 5. Numbers below 1 follow the level too. A number beyond the tutorial is
    // kept even if it differs, as 7 is for level 1.
    const Case cases[] = {{1, 0, 1}, {1, -5, 1}, {2, 1, 2}, {5, 3, 5}, {1, 2, 1}, {2, 2, 2}, {1, 7, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", visual " << c.visual);
        NewWorld();
        StoredKeys::SelectedLevel.Set(c.level);
        StoredKeys::SelectedVisualLevel.Set(c.visual);
        LogCapture log;
        StartGame();
        EXPECT_EQ(StoredKeys::SelectedVisualLevel.Get(), c.shown);
        // The warning comes once when the number is replaced and not at all when it stands.
        EXPECT_EQ(
            log.Count("the stored level number " + std::to_string(c.visual) + " does not go with level id " +
                      std::to_string(c.level) + "; showing it as level " + std::to_string(c.level)),
            c.shown == c.visual ? 0 : 1);
    }
}

TEST_F(GameFlowTest, DrawAfterTheLastLevelNeverRepeatsTheHighestId) {
    // With the completed mark set, each AdvanceLevel() draws an id instead of counting up.
    StoredKeys::LevelsAreCompleted.Set(1);
    StartGame();
    std::set<int> drawn;
    // Fifty draws make it practically certain that both ids turn up, so the exact set can be
    // compared; id 6 must never be in it.
    for (int i = 0; i < 50; ++i) {
        Controller()->AdvanceLevel();
        drawn.insert(StoredKeys::SelectedLevel.Get());
    }
    EXPECT_EQ(drawn, (std::set<int>{4, 5}));
    // The visual number still counts up by one per advance: 1 + 50 = 51.
    EXPECT_EQ(StoredKeys::SelectedVisualLevel.Get(), 51);

    // Seeded: the same seed draws the same ids.
    std::vector<int> first, second;
    for (auto* ids : {&first, &second}) {
        // Reseeded for each of the two lists, so both runs of ten draws start from the same state.
        Random::InitState(42);
        for (int i = 0; i < 10; ++i) {
            Controller()->AdvanceLevel();
            ids->push_back(StoredKeys::SelectedLevel.Get());
        }
    }
    EXPECT_EQ(first, second);
}

TEST_F(GameFlowTest, TestingStartsTheConfiguredLevel) {
    world->LoadSceneNow(GameplayController::GameSceneIndex);
    // Fetched before the first frame, so that the two fields are in place when the controller
    // starts and picks its level.
    auto* controller = FindObjectOfType<GameplayController>();
    controller->testing = true;
    controller->startingLevelId = 7;
    LogCapture log;
    runner->StepFrames(1);
    EXPECT_EQ(log.Count("level id 7 is not in the level table; nothing is loaded"), 1);
    // A level chosen for testing is stored as it is, even though the table does not have it. The
    // test after this one shows that an unknown id from the store is replaced by 1 instead.
    EXPECT_EQ(StoredKeys::SelectedLevel.Get(), 7);
    EXPECT_FALSE(IsActive("PowerButtons"));
    EXPECT_TRUE(IsActive("PowerButtonsScroller"));
    // No such level: nothing is loaded and the setup keeps waiting.
    RunSeconds(0.5f);
    EXPECT_FALSE(Controller()->levelManager->LevelLoaded());
    EXPECT_FALSE(Player()->GetGameObject().ActiveSelf());
}

TEST_F(GameFlowTest, AnUnknownStoredLevelStartsTheFirstLevelWithOneWarning) {
    StoredKeys::SelectedLevel.Set(7);
    // Opened before the game starts, since the warning is logged during the first frame.
    LogCapture log;
    StartGame();
    EXPECT_EQ(StoredKeys::SelectedLevel.Get(), 1);
    EXPECT_EQ(log.Count("the stored level id 7 is not a level; starting at level 1"), 1);
    RunSeconds(0.5f);
    EXPECT_TRUE(Controller()->levelManager->LevelLoaded());
}

TEST_F(GameFlowTest, LevelSixShowsTheScrollingBarAtAnyVisualLevel) {
    // Only the level id is set; the visual number is left at what a new store gives.
    StoredKeys::SelectedLevel.Set(6);
    StartGame();
    EXPECT_FALSE(IsActive("PowerButtons"));
    EXPECT_TRUE(IsActive("PowerButtonsScroller"));
}

TEST_F(GameFlowTest, HitsFlashUntilTheFatalOneThenTheReviveOfferComes) {
    LogCapture log;
    StartPlaying();
    EventCounter* counter = Counter();
    Animator* flash = Ui()->bloodEffect->hitAnimator.Get();
    Animator* camera = Player()->cameraAnimator.Get();
    // The player starts with strength 3, so two hits leave 1 and the third is fatal.
    Hit(2);
    EXPECT_TRUE(flash->GetBool(BloodEffect::Hit));
    EXPECT_TRUE(camera->GetBool(PlayerController::Shake));
    // Triggers stay set until they are used or reset. Clearing both by hand makes sure that the
    // checks after the next hit see only what that hit did.
    flash->ResetTrigger(BloodEffect::Hit);
    camera->ResetTrigger(PlayerController::Shake);
    EXPECT_EQ(Player()->strength, 1);
    EXPECT_FALSE(Player()->IsDead());
    EXPECT_EQ(counter->deaths, 0);
    Hit(1);
    EXPECT_TRUE(Player()->IsDead());
    EXPECT_EQ(counter->deaths, 1);
    // The fatal hit shakes the camera but does not flash.
    EXPECT_TRUE(camera->GetBool(PlayerController::Shake));
    EXPECT_FALSE(flash->GetBool(BloodEffect::Hit));
    // Bullets still in flight change nothing.
    Hit(2);
    // The strength stops at 0 and OnDeath does not fire again, however many hits follow.
    EXPECT_EQ(Player()->strength, 0);
    EXPECT_EQ(counter->deaths, 1);

    // The offer comes two seconds after the fatal hit, so it is looked for at 1.9 s and again at
    // 2.1 s.
    RunSeconds(1.9f);
    EXPECT_FALSE(IsActive("LevelRevivePanel"));
    RunSeconds(0.2f);
    EXPECT_TRUE(IsActive("LevelRevivePanel"));
    EXPECT_FALSE(IsActive("LevelFailedPanel"));
    EXPECT_TRUE(GameplayController::IsGameOver());
    EXPECT_TRUE(log.Contains("game fail"));

    Player()->Revive();
    // Reviving gives back a single point and not the full three, which is why one more hit below
    // is fatal.
    EXPECT_EQ(Player()->strength, 1);
    EXPECT_FALSE(Player()->IsDead());
    EXPECT_EQ(counter->revives, 1);
    EXPECT_FALSE(IsActive("LevelRevivePanel"));
    EXPECT_FALSE(GameplayController::IsGameOver());
    // Play goes on at the same checkpoint.
    EXPECT_EQ(Controller()->EnemiesLeftInCheckPoint(), 2);

    Hit(1);
    RunSeconds(2.1f);
    EXPECT_TRUE(IsActive("LevelRevivePanel"));
    // Declining the offer swaps it for the failed panel, and the game stays over.
    Player()->NoRevive();
    EXPECT_TRUE(log.Contains("nothanks"));
    EXPECT_FALSE(IsActive("LevelRevivePanel"));
    EXPECT_TRUE(IsActive("LevelFailedPanel"));
    EXPECT_TRUE(GameplayController::IsGameOver());
}

TEST_F(GameFlowTest, FailedLevelRestartsWithTheSameId) {
    StartPlaying();
    Hit(3);
    RunSeconds(2.1f);
    Player()->NoRevive();
    Ref<GameplayController> failed = Controller();
    failed->RestartLevel();
    EXPECT_FALSE(GameplayController::IsGameOver());
    // The reload is put off for a moment: the old controller still lives after 0.05 s and is gone
    // by 0.15 s.
    RunSeconds(0.05f);
    EXPECT_TRUE(failed);
    RunSeconds(0.1f);
    EXPECT_FALSE(failed);
    ASSERT_NE(Controller(), nullptr);
    EXPECT_EQ(StoredKeys::SelectedLevel.Get(), 1);
    EXPECT_EQ(StoredKeys::SelectedVisualLevel.Get(), 1);
    EXPECT_TRUE(IsActive("LoadingPanel"));
}

TEST_F(GameFlowTest, LastRemovalWhileDyingShowsBothScreens) {
    StartPlaying();
    Hit(3);
    // The win comes while the revive offer is still waiting for its two seconds. Neither cancels
    // the other, so the complete panel shows at once and the offer joins it later.
    KillAll();
    EXPECT_TRUE(IsActive("LevelCompletePanel"));
    EXPECT_FALSE(IsActive("LevelRevivePanel"));
    RunSeconds(2.1f);
    EXPECT_TRUE(IsActive("LevelRevivePanel"));
}

TEST_F(GameFlowTest, HeartsFollowTheStrength) {
    StartPlaying();
    // There are five hearts, so the number shown is the strength held between 0 and 5: 7 shows 5
    // and -2 shows none.
    const std::pair<int, int> cases[] = {{3, 3}, {7, 5}, {5, 5}, {1, 1}, {0, 0}, {-2, 0}};
    for (auto [strength, shown] : cases) {
        Player()->strength = strength;
        runner->StepFrames(1);
        int active = 0;
        for (int i = 1; i <= 5; ++i) active += IsActive("Heart" + std::to_string(i)) ? 1 : 0;
        EXPECT_EQ(active, shown) << "strength " << strength;
        // The sum alone does not say which hearts are on. With these two checks a strength of 3
        // needs Heart1 on and Heart4 off, so the row fills from the first heart.
        if (shown > 0) {
            EXPECT_TRUE(IsActive("Heart1"));
        }
        if (shown < 5) {
            EXPECT_FALSE(IsActive("Heart" + std::to_string(shown + 1)));
        }
    }
}

TEST_F(GameFlowTest, LeavingWhilePausedRestoresTimeSoTheReloadHappens) {
    using Leave = void (GameplayController::*)();
    const Leave ways[] = {&GameplayController::Home, &GameplayController::RestartLevel,
                          &GameplayController::NothanmgotoHome};
    for (Leave leave : ways) {
        // A new world for each way out, since the one before ended in a reload.
        NewWorld();
        StartPlaying();
        Ref<GameplayController> paused = Controller();
        paused->Pause();
        EXPECT_EQ(Time::TimeScale(), 0);
        EXPECT_TRUE(IsActive("PausePanel"));
        (paused.Get()->*leave)();
        // The reload waits on the game clock, which stands still while paused. It can happen only
        // if leaving has set the time scale back.
        RunSeconds(0.2f);
        EXPECT_FALSE(paused);
        EXPECT_NE(Controller(), nullptr);
    }
}

TEST_F(GameFlowTest, PausePressedAsTheReloadRunsDoesNotFreezeTheNextLevel) {
    StartPlaying();
    Ref<GameplayController> leaving = Controller();
    leaving->Home();
    // Lands in the frame in which the deferred reload runs, after it.
    leaving->Invoke(&GameplayController::Pause, GameplayController::LeaveDelay);
    RunSeconds(0.2f);
    EXPECT_FALSE(leaving);
    ASSERT_NE(Controller(), nullptr);
    EXPECT_TRUE(IsActive("LoadingPanel"));
    // The loading panel goes away by the game clock as well, so its going shows that the late
    // Pause() did not leave time standing still in the new scene.
    RunSeconds(GameplayController::LoadingCoverTime + 0.2f);
    EXPECT_FALSE(IsActive("LoadingPanel"));
}

TEST_F(GameFlowTest, UnPauseRestartsTime) {
    StartPlaying();
    Controller()->Pause();
    Controller()->UnPause();
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_FALSE(IsActive("PausePanel"));
}

TEST_F(GameFlowTest, RestartGoesThroughTheStartUpScene) {
    StartPlaying();
    Ref<GameplayController> first = Controller();
    // Paused first, so that Restart() also has to set time going again for the start-up scene to
    // move on.
    first->Pause();
    first->Restart();
    runner->StepFrames(1);
    EXPECT_NE(SceneManager::GetSceneByName("Loading"), nullptr);
    // The start-up scene holds for two seconds: the game scene must be missing at 1.9 s and
    // present at 2.1 s.
    RunSeconds(1.9f);
    EXPECT_EQ(SceneManager::GetSceneByName("Gameplay"), nullptr);
    RunSeconds(0.2f);
    EXPECT_NE(SceneManager::GetSceneByName("Gameplay"), nullptr);
    EXPECT_FALSE(first);
    EXPECT_NE(Controller(), nullptr);
}

// The flows whose point is what the settings file keeps.
class RestartTest : public GameFixture {
protected:
    // Keeps the settings in a file, in place of the fixture's default configuration, so that there
    // is something to read back.
    RestartTest() : GameFixture(OnDisk) {}

    // Beats the first level and lets the next one load.
    void WinTheFirstLevel() {
        StartPlaying();
        KillAll();
        Controller()->NextLevel();
        // Passes the two-second delay after which the win is paid and the level advanced. The
        // extra frame makes sure the frame that stored this has ended.
        RunSeconds(2.1f);
        runner->StepFrames(1);
    }
};

TEST_F(RestartTest, ProgressIsInTheFileAtTheEndOfTheFrameThatMadeIt) {
    WinTheFirstLevel();
    // Read beside the open store, as the next run would after this one was killed.
    SettingsStore file(DataPath() / "settings.db");
    // A default of 0 differs from both expected values, so a key that never reached the file fails
    // the check.
    EXPECT_EQ(file.GetInt(StoredKeys::SelectedLevel.Name(), 0), 2);
    EXPECT_EQ(file.GetInt(StoredKeys::CoinsStorageCoins.Name(), 0), 100);
}

TEST_F(RestartTest, ProgressSurvivesARestartOfTheGame) {
    WinTheFirstLevel();

    // The world is replaced and the store opened again before the game starts, so the values below
    // must come from the file and not from memory.
    NewWorld();
    ReopenStore();
    StartGame();
    RunSeconds(0.3f);
    EXPECT_EQ(GameplayController::CurrentLevel(), 2);
    EXPECT_EQ(GameplayController::SelectedVisualLevel(), 2);
    EXPECT_EQ(CoinsManager::GetCoins(CoinsManager::CoinsType::StorageCoins), 100);
    // Level 2 has two enemies and level 1 has three, so the count shows that the right level was
    // loaded and not just the right number stored.
    EXPECT_EQ(GameplayController::EnemyCount(), 2);
    EXPECT_NE(SceneManager::GetSceneByName("EnvB"), nullptr);
}
