/*
 * Runs spawned enemies frame by frame in the arena and checks what they do on their own: shooting,
 * walking up to strike, breaking off and gesturing. Enemies are tuned between the spawn and the
 * first frame, then the runner is stepped until a flag turns or a span of scaled time has passed.
 * The player is moved, killed or revived to provoke a reaction, and the checks read behaviour
 * flags, animator states and the player's strength. Bullets are found by scanning the world, with
 * the ones already met remembered for the length of a test.
 */
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "src/enemies/BulletScript.h"
#include "src/enemies/FiringBehaviour.h"
#include "src/enemies/IdleBehaviour.h"
#include "src/enemies/RandomGesture.h"
#include "src/enemies/WalkingBehaviour.h"
#include "tests/src/enemies/EnemiesFixture.h"

using namespace Engine;

class BehaviourTest : public EnemiesFixture {
protected:
    void SetUp() override {
        EnemiesFixture::SetUp();
        LoadArena();
    }

    // Scaled times at which new bullets appeared, over `seconds`.
    std::vector<double> BulletTimes(float seconds) {
        std::vector<double> times;
        runner->RunUntil(
            [&] {
                world->ForEachObject([&](GameObject& o) {
                    auto* bullet = o.GetComponent<BulletScript>();
                    if (!bullet) return false;
                    for (const auto& known : seen) {
                        // A bullet lives through many frames, so without this check it would be
                        // timed again on each scan.
                        if (known == bullet) return false;
                    }
                    seen.emplace_back(bullet);
                    times.push_back(Time::Now());
                    return false;
                });
                // Never satisfied on purpose: the run lasts the full `seconds` however many
                // bullets turn up.
                return false;
            },
            seconds);
        return times;
    }

    std::vector<Ref<BulletScript>> seen;
};

TEST_F(BehaviourTest, FiringEnemyShootsFirstAfterOneAndThreeQuarterSecondsThenEveryOneAndAHalf) {
    EnemyController* enemy = Spawn("FiringEnemy", {4, 0, 8});
    // Set on the enemy's own template before the first shot, so the bullets made from it take the
    // speed over.
    enemy->bulletTemplate->GetComponent<BulletScript>()->bulletSpeed = 0;  // stay where they appear
    runner->StepFrames(1);
    // Times are measured from here, not from the spawn, because the enemy becomes ready during its
    // first frame.
    const double readyAt = Time::Now();
    ASSERT_TRUE(enemy->IsReadyToPerform());
    EXPECT_TRUE(enemy->PistolObject()->ActiveSelf());
    // Six seconds hold three shots, due 1.75, 3.25 and 4.75 s after it is ready; the fourth would
    // come at 6.25.
    const std::vector<double> times = BulletTimes(6);
    ASSERT_GE(times.size(), 3u);
    EXPECT_NEAR(times[0] - readyAt, 1.75, 0.03);
    EXPECT_NEAR(times[1] - times[0], 1.5, 0.03);
    EXPECT_NEAR(times[2] - times[1], 1.5, 0.03);
    // Aimed once, at the player.
    const Vector3 toPlayer =
        glm::normalize(player->GetTransform().Position() - enemy->GetTransform().Position());
    // A dot product above 0.999 allows about 2.6 degrees of error. The height difference stays in
    // `toPlayer`, so the pitch has to fit as well.
    EXPECT_GT(glm::dot(enemy->GetTransform().Forward(), toPlayer), 0.999f);
}

TEST_F(BehaviourTest, FiringEnemysBulletsLeaveTheMuzzleHeadingForThePlayer) {
    // The pistol sits in the hand, beside and above the line from the enemy's middle to the player.
    EnemyController* enemy = Spawn("FiringEnemy", {4, 0, 8});
    enemy->bulletTemplate->GetComponent<BulletScript>()->bulletSpeed = 0;
    runner->StepFrames(1);
    ASSERT_FALSE(BulletTimes(3).empty());
    // Read up to 3 s after the start, but at speed 0 the bullet still stands where it left the
    // muzzle. The direction is therefore taken from that point and not from the enemy's middle;
    // 0.9995 allows about 1.8 degrees.
    const Transform& bullet = seen.front()->GetTransform();
    const Vector3 toPlayer = glm::normalize(player->GetTransform().Position() - bullet.Position());
    EXPECT_GT(glm::dot(bullet.Forward(), toPlayer), 0.9995f);
}

TEST_F(BehaviourTest, FiringEnemyStopsForGoodWhenThePlayerLeavesItsRadius) {
    EnemyController* enemy = Spawn("FiringEnemy", {4, 0, 8});
    enemy->bulletTemplate->GetComponent<BulletScript>()->bulletSpeed = 0;
    runner->StepFrames(1);
    // The first shot falls at 1.75 s, inside these 2 s, and the second is not due before 3.25 s.
    EXPECT_EQ(BulletTimes(2).size(), 1u);
    player->GetTransform().SetPosition({0, 1, -30});
    // One more bullet is tolerated here, but by the end of these 2 s the routine must have
    // stopped.
    EXPECT_LE(BulletTimes(2).size(), 1u);
    auto* firing = enemy->GetComponent<FiringBehaviour>();
    EXPECT_FALSE(firing->IsRunning());
    // Coming back into range must not restart it: 4 s would be long enough for a first shot and a
    // second.
    player->GetTransform().SetPosition({0, 1, 0});
    EXPECT_TRUE(BulletTimes(4).empty()) << "silent until it is hit and gets up";
}

TEST_F(BehaviourTest, WalkingEnemyWaitsForThePlayerThenWalksUpAndStrikesOnce) {
    EnemyController* enemy = Spawn("WalkingEnemy", {0, 0, 14});
    runner->StepFrames(2);
    auto* walking = enemy->GetComponent<WalkingBehaviour>();
    EXPECT_FALSE(enemy->WeaponObject()->ActiveSelf());
    RunSeconds(1);
    // The waiting state is this pair of flags: armed for detection, with the routine not yet
    // begun.
    EXPECT_TRUE(walking->canStartRoutineOnDetection);
    EXPECT_FALSE(walking->routineStarted);
    EXPECT_EQ(enemy->AnimationManager()->animator->GetInteger(AnimationManager::AnimationId), 0);

    player->GetTransform().SetPosition({0, 1, 7});  // 7 m: inside the radius of 8
    runner->StepFrames(3);
    EXPECT_TRUE(walking->routineStarted);
    EXPECT_TRUE(walking->updateDestination);
    EXPECT_TRUE(InState(enemy, "Walk"));
    ASSERT_TRUE(runner->RunUntil([&] { return walking->actionPerformed; }, 10));
    EXPECT_LT(glm::distance(enemy->GetTransform().Position(), player->GetTransform().Position()), 2.2f);
    EXPECT_TRUE(InState(enemy, "Attack"));
    // `actionPerformed` turns true as the attack begins, before it does harm. The loss of strength
    // follows within the next 1.05 s.
    EXPECT_EQ(player->strength, 10);
    RunSeconds(1.05f);
    EXPECT_EQ(player->strength, 9);
    RunSeconds(3);
    EXPECT_EQ(player->strength, 9) << "a walking enemy strikes once in its life";

    // The player's death stops it; a revive sends it after the player again, without a second strike.
    player->strength = 1;
    player->Death();
    EXPECT_FALSE(walking->routineStarted);
    EXPECT_FALSE(enemy->Agent()->HasPath());
    // Moved about 4.2 m while dead, so the revived player has to be reached by a new path.
    player->GetTransform().SetPosition({3, 1, 4});
    player->Revive();
    ASSERT_TRUE(runner->RunUntil([&] { return walking->routineStarted && enemy->Agent()->HasPath(); }, 3));
    ASSERT_TRUE(runner->RunUntil(
        [&] {
            return glm::distance(enemy->GetTransform().Position(), player->GetTransform().Position()) < 2.2f;
        },
        10));
    RunSeconds(2);
    // Strength was set to 1 before the death, so a second strike would show here as a loss.
    EXPECT_EQ(player->strength, 1);
}

TEST_F(BehaviourTest, WalkersStrikeFromInFrontOfThePlayerWhollyInView) {
    const Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    // The starts below lie between 4.2 and 6.1 m from this spot on the ground, so a walker with a
    // radius of 8 notices the player without further tuning.
    player->GetTransform().SetPosition({0, 1, 7});
    // From straight ahead, from either side and from behind the player's shoulder.
    const struct {
        const char* kind;
        Vector3 from;
    } cases[] = {{"WalkingEnemy", {0, 0, 13}},
                 {"WalkingEnemy", {-4, 0, 11}},
                 {"WeaponEnemy", {5, 0, 9}},
                 {"WalkingEnemy", {3, 0, 4}},
                 {"Boss", {1, 0, 13}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " from x " + std::to_string(c.from.x) + " z " +
                     std::to_string(c.from.z));
        EnemyController* enemy = Spawn(c.kind, c.from);
        runner->StepFrames(2);
        auto* walking = enemy->GetComponent<WalkingBehaviour>();
        ASSERT_TRUE(runner->RunUntil([&] { return walking->actionPerformed; }, 15));
        // The strike distance grows with the enemy's size, and so does the tolerance: at a scale
        // of 2 it would be 0.6 m instead of 0.3.
        const float scale = enemy->GetTransform().LossyScale().y;
        Vector3 apart = enemy->GetTransform().Position() - camera->GetTransform().Position();
        // The distance is kept along the ground; the camera's height above the enemy's root would
        // lengthen it.
        apart.y = 0;
        EXPECT_NEAR(glm::length(apart), WalkingBehaviour::StrikeDistance * scale, 0.3f * scale);
        for (const char* part : {"Hips/Spine/Chest/Head", "Hips/Spine/Chest", "Hips"}) {
            const Vector3 screen = camera->WorldToScreenPoint(enemy->GetTransform().Find(part)->Position());
            // The depth is checked along with x and y because a point behind the camera can still
            // project to coordinates within the screen.
            EXPECT_GT(screen.z, camera->nearClipPlane) << part;
            EXPECT_TRUE(screen.x > 0 && screen.x < Screen::Width() && screen.y > 0 &&
                        screen.y < Screen::Height())
                << part << " at " << screen.x << ", " << screen.y;
        }
        // Cleared away with a frame to take effect, so that the next walker does not find this one
        // standing in the strike position.
        Destroy(&enemy->GetGameObject());
        runner->StepFrames(1);
    }
}

TEST_F(BehaviourTest, AWalkerHeadsForThePlayerUntilItIsNear) {
    player->GetTransform().SetPosition({0, 1, 0});
    EnemyController* enemy = Spawn("WalkingEnemy", {3, 0, 10});
    // The start is about 10.4 m from the player, beyond the template's radius of 8, so the radius
    // is widened before the first frame.
    enemy->detectionRadiusWb = 20;
    runner->StepFrames(1);
    auto* walking = enemy->GetComponent<WalkingBehaviour>();
    ASSERT_NE(walking, nullptr);
    ASSERT_TRUE(runner->RunUntil([&] { return walking->updateDestination; }, 1));
    // The destination is compared with the ground under the player, not with the player's own
    // position 1 m higher.
    EXPECT_LT(glm::distance(enemy->Agent()->Destination(), Vector3(0, 0, 0)), 0.3f);
}

TEST_F(BehaviourTest, WalkingEnemyFindingThePlayerDeadBreaksOff) {
    EnemyController* enemy = Spawn("WeaponEnemy", {0, 0, 5});
    player->strength = 1;
    player->Death();
    // Capturing starts before the enemy's first frame, so the message is counted however early it
    // breaks off.
    LogCapture log;
    runner->StepFrames(2);
    EXPECT_TRUE(enemy->WeaponObject()->ActiveSelf());
    RunSeconds(0.2f);
    EXPECT_EQ(log.Count("Break"), 1);
    auto* walking = enemy->GetComponent<WalkingBehaviour>();
    EXPECT_FALSE(walking->updateDestination);
    RunSeconds(1);
    EXPECT_EQ(log.Count("Break"), 1) << "broken off once, not started again while the player is dead";

    // The revive arms it again: it walks up and strikes, instead of standing where it broke off for ever.
    player->Revive();
    // Both flags are needed: the routine must have started again and also be steering towards the
    // player.
    ASSERT_TRUE(runner->RunUntil([&] { return walking->routineStarted && walking->updateDestination; }, 3));
    ASSERT_TRUE(runner->RunUntil([&] { return walking->actionPerformed; }, 10));
}

TEST_F(BehaviourTest, IdleEnemyGesturesEveryThreeSecondsOnlyWhileIdle) {
    EnemyController* enemy = Spawn("IdleEnemy", {0, 0, 8});
    runner->StepFrames(2);
    Animator* animator = enemy->AnimationManager()->animator.Get();
    std::vector<double> gestures;
    bool wasInGesture = false;
    runner->RunUntil(
        [&] {
            const bool inGesture = InState(enemy, "Gesture");
            // Only the change into the state is recorded; a gesture lasting many frames would
            // otherwise be counted in each of them.
            if (inGesture && !wasInGesture) gestures.push_back(Time::Now());
            wasInGesture = inGesture;
            return false;
        },
        10);
    ASSERT_GE(gestures.size(), 2u);
    // This is the clock's own reading, not the time since the spawn. The few set-up frames fit
    // into the tolerance of 0.1.
    EXPECT_NEAR(gestures[0], 3.0, 0.1);
    const int gesture = animator->GetInteger(RandomGesture::GestureId);
    EXPECT_GE(gesture, 1);
    EXPECT_LE(gesture, 5);

    // Any id that does not stand for idling would do; what matters is that the behaviour stops
    // counting towards the next gesture.
    animator->SetInteger(AnimationManager::AnimationId, 99);
    RunSeconds(1.5f);  // any gesture under way ends
    bool gestured = false;
    runner->RunUntil(
        [&] {
            gestured = gestured || InState(enemy, "Gesture");
            return false;
        },
        7);
    // Seven seconds would have held two intervals of 3 s. The timer is also expected at 0, so the
    // time outside idling is discarded and not merely paused.
    EXPECT_FALSE(gestured);
    EXPECT_FLOAT_EQ(enemy->GetComponent<IdleBehaviour>()->TimePassed(), 0);
}
