/*
 * Hits enemies by calling `Death` directly and follows what comes after: the ragdoll fall,
 * standing up, a boss's flinch, or dying and being removed. `Death` stands for one hit, and
 * `hitStrength`, set before the first frame, decides how many hits it takes to kill. Most tests
 * step two frames first, so that the enemy is registered and ready, then note the scaled time of
 * the hit and check states around the moments derived from it. The static counters of the gameplay
 * controller show when an enemy is added and when it is taken off again.
 */
#include <limits>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "src/enemies/DeadBodySink.h"
#include "src/enemies/EnemyControllerRef.h"
#include "src/enemies/FloatingHealth.h"
#include "src/enemies/IdleBehaviour.h"
#include "src/enemies/PowerColorSwitcher.h"
#include "src/enemies/WalkingBehaviour.h"
#include "tests/src/enemies/EnemiesFixture.h"

using namespace Engine;
using Power = Orb::PowersType;

class EnemyControllerTest : public EnemiesFixture {
protected:
    void SetUp() override {
        EnemiesFixture::SetUp();
        LoadArena();
    }

    // Steps until `seconds` after `since` (scaled time), checking the condition just before and after.
    void ExpectChangesAt(double at, const std::function<bool()>& changed) {
        runner->RunUntil([&] { return Time::Now() >= at - 0.05; }, 30);
        EXPECT_FALSE(changed()) << "too early, at " << Time::Now();
        runner->RunUntil([&] { return Time::Now() >= at + 0.05; }, 1);
        EXPECT_TRUE(changed()) << "too late, at " << Time::Now();
    }
};

TEST_F(EnemyControllerTest, OrdinaryEnemyFallsGetsUpTwiceAndDiesAtItsThirdHit) {
    EnemyController* enemy = Spawn("IdleEnemy", {0, 0, 8});
    // Three hits to kill: the loop below covers the two it survives, and the third follows after
    // it.
    enemy->hitStrength = 3;
    runner->StepFrames(2);
    EXPECT_EQ(GameplayController::EnemyCount(), 1);
    ASSERT_TRUE(enemy->IsReadyToPerform());
    ASSERT_NE(enemy->GetComponent<IdleBehaviour>(), nullptr);
    Rigidbody* hips = enemy->ragdoll->RootRigidbody();
    ASSERT_EQ(hips->GetGameObject().Name(), "Hips");

    for (int hit = 1; hit <= 2; ++hit) {
        const double hitAt = Time::Now();
        // A fresh capture for each round, so the haptic message of the previous hit is not counted
        // again.
        LogCapture log;
        enemy->Death();
        EXPECT_EQ(log.Count("haptic: rigid impact"), 1);
        EXPECT_EQ(enemy->HitCount(), hit);
        EXPECT_FALSE(enemy->CanHit());
        EXPECT_FALSE(enemy->IsReadyToPerform());
        EXPECT_FALSE(enemy->Agent()->Enabled());
        EXPECT_FALSE(enemy->ragdoll->IsConnected());
        EXPECT_TRUE(InState(enemy, "Death"));
        // A few frames let the push act on the limbs before velocity and position are read.
        runner->StepFrames(5);
        EXPECT_GT(hips->Velocity().y, 1.0f) << "thrown upward";
        // It was spawned at z = 8 facing the origin, so a larger z means it flew away from the
        // player.
        EXPECT_GT(hips->GetTransform().Position().z, 8) << "and backward";

        // Down: further hits are ignored.
        enemy->Death();
        EXPECT_EQ(enemy->HitCount(), hit);

        // Connected again and standing up after standUpInSeconds + 1 s, on its feet 1 s later.
        ExpectChangesAt(hitAt + 5 + 1, [&] { return enemy->ragdoll->IsConnected(); });
        EXPECT_TRUE(InState(enemy, "Standing Up"));
        ExpectChangesAt(hitAt + 5 + 1 + 1, [&] { return enemy->CanHit(); });
        EXPECT_TRUE(enemy->IsReadyToPerform());
        EXPECT_TRUE(enemy->Agent()->Enabled());
        EXPECT_FALSE(enemy->IsDead());
        // It got up where it lay: the body is back in its rest pose under the moved root.
        EXPECT_NEAR(glm::distance(hips->GetTransform().LocalPosition(), Vector3(0, 1, 0)), 0, 0.05f);
    }

    const double killedAt = Time::Now();
    enemy->Death();
    EXPECT_TRUE(enemy->IsDead());
    EXPECT_FALSE(enemy->ragdoll->IsConnected());
    // Held by a `Ref`, which becomes false on destruction; a plain pointer could not be tested
    // after the removal.
    Ref<GameObject> body(&enemy->GetGameObject());
    // Still counted for deathInSeconds, then removed with its object.
    ExpectChangesAt(killedAt + 2.5, [&] { return GameplayController::EnemyCount() == 0; });
    // The count drops first, and the object is given one more frame to go.
    runner->StepFrames(1);
    EXPECT_FALSE(body);
}

TEST_F(EnemyControllerTest, DeadBodyDarkensLiesStillThenSinksBeforeItIsRemoved) {
    EnemyController* enemy = Spawn("IdleEnemy", {0, 0, 8});
    runner->StepFrames(2);
    Transform* chest = enemy->GetTransform().Find("Hips/Spine/Chest");
    Transform* chestMesh = enemy->GetTransform().Find("Hips/Spine/Chest/ChestMesh");
    ASSERT_TRUE(chest && chestMesh);
    // How far the drawn chest is below where its rigid part holds it.
    const Vector3 held = chestMesh->LocalPosition();
    // Compares where the chest would hold its mesh with where the mesh is. Falling moves both
    // alike, so the difference shows the sinking alone. `held` has to be read before the hit,
    // while the mesh is in its usual place.
    auto sunk = [&] { return chest->TransformPoint(held).y - chestMesh->Position().y; };
    const double killedAt = Time::Now();
    enemy->Death();
    EXPECT_EQ(enemy->colorSwitcher->CurrentColor(), enemy->colorSwitcher->deadColor);
    Ref<GameObject> body(&enemy->GetGameObject());
    const float removedAfter = enemy->deathInSeconds;
    // The sinking takes up the last `DeadBodySink::Seconds` before the removal, so a longer
    // `deathInSeconds` lengthens the time lying still.
    const float sinkFrom = removedAfter - DeadBodySink::Seconds;
    runner->RunUntil([&] { return Time::Now() >= killedAt + sinkFrom - 0.05; }, 30);
    EXPECT_NEAR(sunk(), 0, 1e-4f) << "lying where it fell";
    runner->RunUntil([&] { return Time::Now() >= killedAt + removedAfter - 0.05; }, 30);
    ASSERT_TRUE(body);
    // Taken 0.05 s before the removal, when the sinking is nearly complete; hence 70 % of the
    // depth and not the whole.
    EXPECT_GT(sunk(), DeadBodySink::Depth * 0.7f) << "almost under the ground";
    // Removed and uncounted when it always was.
    ExpectChangesAt(killedAt + removedAfter, [&] { return GameplayController::EnemyCount() == 0; });
}

TEST_F(EnemyControllerTest, FirstHitKillsByDefaultWithoutGettingUp) {
    EnemyController* enemy = Spawn("FiringEnemy", {2, 0, 8});
    enemy->canSwitchColorOnHit = true;
    // The body lies on past the time a stand-up would have switched its power.
    const float standUp = enemy->standUpInSeconds + EnemyController::StandUpPause;
    // The body must outlast the moment of a stand-up, or the missing power switch would prove
    // nothing.
    enemy->deathInSeconds = standUp + 1;
    runner->StepFrames(2);
    LogCapture log;
    enemy->Death();
    enemy->Death();
    // The message is logged on every call, even one that is ignored, whereas the haptic pulse and
    // the hit count belong to accepted hits.
    EXPECT_EQ(log.Count("hereisDeath"), 2);
    EXPECT_EQ(log.Count("haptic: rigid impact"), 1);
    EXPECT_EQ(enemy->HitCount(), 1);
    EXPECT_TRUE(enemy->IsDead());
    EXPECT_FALSE(enemy->CanHit());
    EXPECT_EQ(enemy->colorSwitcher->CurrentColor(), enemy->colorSwitcher->deadColor);
    EXPECT_EQ(enemy->colorSwitcher->CurrentEmission(), enemy->colorSwitcher->deadColor);
    Engine::Ref<EnemyController> body(enemy);
    RunSeconds(standUp + 0.5f);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->powerType, Power::Fire) << "no stand-up, so no power switch";
    EXPECT_EQ(GameplayController::EnemyCount(), 1);
    // This reaches `standUp` + 1.5 s, half a second past the removal.
    RunSeconds(1);
    EXPECT_FALSE(body);
    EXPECT_EQ(GameplayController::EnemyCount(), 0);
    // One kill, although `Death` was called twice.
    EXPECT_EQ(GameplayController::EnemyKillCount, 1);
}

TEST_F(EnemyControllerTest, KnockedDownBodyComesToRestLyingOnTheGround) {
    EnemyController* enemy = Spawn("IdleEnemy", {0, 0, 8});
    // Two hits to kill, so that the first knocks it down without ending its life.
    enemy->hitStrength = 2;
    runner->StepFrames(2);
    enemy->Death();
    // Half a second before the stand-up begins, the latest the body can be judged while it still
    // lies loose.
    RunSeconds(enemy->standUpInSeconds - 0.5f);
    ASSERT_FALSE(enemy->ragdoll->IsConnected());
    // Flat on the ground, head down like the rest, and still before it gets up.
    for (const Engine::Ref<Engine::Rigidbody>& limb : enemy->ragdoll->limbs) {
        SCOPED_TRACE(limb->GetGameObject().Name());
        EXPECT_LT(limb->GetTransform().Position().y, 0.5f);
        // Sleeping means the physics has brought the limb to rest; a limb that still jitters would
        // fail here.
        EXPECT_TRUE(limb->IsSleeping());
    }
}

TEST_F(EnemyControllerTest, BossFlinchesSwitchesPowerEveryThirdHitAndFallsAtItsLast) {
    EnemyController* boss = Spawn("Boss", {0, 0, 12});
    // The player is far outside a radius of 1, so the boss does not walk off and attack between
    // the hits.
    boss->detectionRadiusWb = 1;
    runner->StepFrames(2);
    FloatingHealth* bar = boss->floatingHealth.Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->fillerImage->fillAmount, 1);
    boss->EnableHealthBar();
    EXPECT_TRUE(bar->GetGameObject().ActiveInHierarchy());

    for (int hit = 1; hit <= 5; ++hit) {
        const Power before = boss->powerType;
        const double hitAt = Time::Now();
        boss->Death();
        // Six hits empty the bar: 5/6 is left after the first and 1/2 after the third.
        EXPECT_NEAR(bar->fillerImage->fillAmount, 1 - hit / 6.0f, 1e-6f);
        EXPECT_TRUE(boss->ragdoll->IsConnected()) << "a boss stays on its feet";
        // Within these five hits only the third switches the power and plays the stronger
        // reaction.
        if (hit == 3) {
            EXPECT_TRUE(InState(boss, "Strong Gesture"));
            EXPECT_NE(boss->powerType, before) << "a Fire boss always changes on its third hit";
        } else {
            EXPECT_TRUE(InState(boss, "Hit"));
            EXPECT_EQ(boss->powerType, before);
        }
        // Back after 0.5 s and the reaction's animation time.
        ExpectChangesAt(hitAt + 0.5 + 1, [&] { return boss->CanHit(); });
        EXPECT_TRUE(boss->Agent()->Enabled());
    }
    // The sixth hit is the last, and only now does the ragdoll come loose and the bar disappear.
    boss->Death();
    EXPECT_TRUE(boss->IsDead());
    EXPECT_FALSE(boss->ragdoll->IsConnected());
    EXPECT_FLOAT_EQ(bar->fillerImage->fillAmount, 0);
    EXPECT_FALSE(bar->GetGameObject().ActiveInHierarchy());
}

TEST_F(EnemyControllerTest, HelpMarkerHidesOnEveryHitAndReturnsWhenTheEnemyGetsUp) {
    EnemyController* enemy = Spawn("IdleEnemy", {0, 0, 8});
    enemy->hitStrength = 2;
    runner->StepFrames(2);
    enemy->Help->SetActive(true);
    enemy->Death();
    EXPECT_FALSE(enemy->Help->ActiveSelf());
    // Shown again by hand, so that the next hit has something to hide.
    enemy->Help->SetActive(true);
    enemy->Death();  // ignored while down, but still hides the marker
    EXPECT_FALSE(enemy->Help->ActiveSelf());
    EXPECT_EQ(enemy->HitCount(), 1);
    // Standing up takes 5 + 1 + 1 = 7 s; the rest is margin.
    RunSeconds(7.2f);
    EXPECT_TRUE(enemy->CanHit());
    EXPECT_TRUE(enemy->Help->ActiveSelf());
}

TEST_F(EnemyControllerTest, WalkingEnemyThatSurvivesAHitDetectsThePlayerAtAnyDistance) {
    EnemyController* enemy = Spawn("WalkingEnemy", {0, 0, 30});
    runner->StepFrames(2);
    auto* walking = enemy->GetComponent<WalkingBehaviour>();
    ASSERT_NE(walking, nullptr);
    EXPECT_FLOAT_EQ(walking->detectionRadius, 8);
    RunSeconds(1);
    EXPECT_FALSE(walking->routineStarted) << "the player is 30 m away";
    enemy->Death();
    // Surviving a hit lifts the limit on detection, so 30 m no longer keeps the enemy waiting.
    EXPECT_EQ(enemy->DetectionRadiusWb(), std::numeric_limits<float>::max());
    // The behaviour keeps its own copy of the radius and takes over the new value in its next
    // frame.
    runner->StepFrames(1);
    EXPECT_EQ(walking->detectionRadius, std::numeric_limits<float>::max());
    // Detection stays disarmed while the enemy is down, or it would set off before it is on its
    // feet.
    EXPECT_FALSE(walking->canStartRoutineOnDetection);
    RunSeconds(7.2f);
    EXPECT_TRUE(walking->routineStarted);
    EXPECT_TRUE(enemy->Agent()->HasPath());
    EXPECT_TRUE(enemy->GetComponent<Ragdoll>()->IsConnected());
}

TEST_F(EnemyControllerTest, UnknownBehaviourFailsStartBeforeRegistering) {
    EnemyController* enemy = Spawn("IdleEnemy", {0, 0, 8});
    enemy->agentBehaviour = static_cast<EnemyController::BehaviourType>(7);
    // `Start` is called by hand before any frame. The exception has to come before a behaviour is
    // added or the enemy is counted, so that a failed start leaves nothing to undo.
    EXPECT_THROW(enemy->Start(), std::out_of_range);
    EXPECT_TRUE(enemy->IsReadyToPerform());
    EXPECT_EQ(enemy->GetComponent<IBehaviour>(), nullptr);
    EXPECT_EQ(GameplayController::EnemyCount(), 0);
    // Removed at once, so that no later frame starts this enemy and throws again.
    DestroyImmediate(&enemy->GetGameObject());
}

TEST_F(EnemyControllerTest, ControllerReferencesReachEveryLimb) {
    EnemyController* enemy = Spawn("IdleEnemy", {0, 0, 8});
    // Stripped first, so the references found further down must come from
    // `AssignControllerReference`.
    enemy->RemoveControllerReference();
    for (Rigidbody* limb : enemy->GetGameObject().GetComponentsInChildren<Rigidbody>()) {
        EXPECT_EQ(limb->GetComponent<EnemyControllerRef>(), nullptr);
    }
    enemy->AssignControllerReference();
    const auto limbs = enemy->GetGameObject().GetComponentsInChildren<Rigidbody>();
    // The exact number also guards the loop below, which would pass without checking anything on
    // an empty list.
    EXPECT_EQ(limbs.size(), 12u);
    for (Rigidbody* limb : limbs) {
        ASSERT_NE(limb->GetComponent<EnemyControllerRef>(), nullptr) << limb->GetGameObject().Name();
        EXPECT_EQ(limb->GetComponent<EnemyControllerRef>()->EnemyController(), enemy);
    }
}

TEST_F(EnemyControllerTest, DeveloperKeyDHitsTheEnemy) {
    EnemyController* enemy = Spawn("IdleEnemy", {0, 0, 8});
    enemy->hitStrength = 2;
    runner->StepFrames(2);
    Input::InjectKeyDown(KeyCode::D);
    // The key is held for one frame and released in the next, which makes a single press.
    runner->StepFrames(1);
    Input::InjectKeyUp(KeyCode::D);
    runner->StepFrames(1);
    EXPECT_EQ(enemy->HitCount(), 1);
    EXPECT_FALSE(enemy->CanHit());
}
