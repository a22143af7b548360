/*
 * Kills the two enemies of a checkpoint one after the other and watches the time scale. A kill
 * first brings a short hit-stop; after the last one slow motion follows until normal speed
 * returns. The feedback is switched on by a static override, which the tear-down has to clear
 * again.
 */
#include "engine/core/Time.h"
#include "src/game/HitFeedback.h"
#include "tests/src/enemies/EnemiesFixture.h"

using namespace Engine;

namespace {

// Two enemies of one checkpoint, with the hit feedback acting as in a run that draws.
class LastKillTest : public EnemiesFixture {
protected:
    void SetUp() override {
        EnemiesFixture::SetUp();
        LoadArena();
        HitFeedback::SetActive(true);
        feedback = GameObject::Create("Camera")->AddComponent<HitFeedback>();
        first = Spawn("IdleEnemy", {-1, 0, 8});
        second = Spawn("IdleEnemy", {1, 0, 8});
        runner->StepFrames(2);
        // Set by hand, since the bare gameplay controller has no level to supply the number.
        GameplayController::Instance()->SetEnemiesLeftInCheckPoint(2);
    }
    void TearDown() override {
        // An empty value removes the override, so it does not carry over into the next test.
        HitFeedback::SetActive(std::nullopt);
        EnemiesFixture::TearDown();
    }

    // Runs until the hit-stop is over.
    void PastTheStop() {
        // Has to be called right after a hit: if the stop has not begun, the condition already
        // holds and the wait ends at once.
        runner->RunUntil([&] { return Time::TimeScale() != feedback->stopTimeScale; }, 1);
    }

    HitFeedback* feedback = nullptr;
    EnemyController* first = nullptr;
    EnemyController* second = nullptr;
};

TEST_F(LastKillTest, OnlyTheLastKillOfTheCheckpointSlowsTimeThenItComesBack) {
    first->Death();
    PastTheStop();
    EXPECT_EQ(Time::TimeScale(), 1) << "one still stands";
    EXPECT_FALSE(feedback->InSlowMotion());

    // The first body still lies there, counted, when the second falls.
    second->Death();
    PastTheStop();
    EXPECT_TRUE(feedback->InSlowMotion());
    EXPECT_EQ(Time::TimeScale(), feedback->slowTimeScale);
    // Unscaled time, because the scaled clock itself runs slower during the slow motion.
    const double from = Time::UnscaledNow();
    ASSERT_TRUE(runner->RunUntil([&] { return !feedback->InSlowMotion(); }, 2));
    EXPECT_NEAR(Time::UnscaledNow() - from, feedback->slowSeconds, 0.05);
    EXPECT_EQ(Time::TimeScale(), 1);
}

TEST_F(LastKillTest, APauseDuringTheSlowMotionStands) {
    first->Death();
    PastTheStop();
    second->Death();
    PastTheStop();
    ASSERT_TRUE(feedback->InSlowMotion());
    // A scale of 0 set from outside must survive: the slow motion has to end without writing 1
    // over it.
    Time::SetTimeScale(0);
    runner->StepFrames(60);
    EXPECT_EQ(Time::TimeScale(), 0);
    EXPECT_FALSE(feedback->InSlowMotion());
}

TEST_F(LastKillTest, AWorldThatDrawsNothingNeverSlows) {
    HitFeedback::SetActive(std::nullopt);
    first->Death();
    second->Death();
    // Checked before any frame is stepped, so that even a brief hit-stop would be noticed.
    EXPECT_EQ(Time::TimeScale(), 1);
    runner->StepFrames(10);
    EXPECT_FALSE(feedback->InSlowMotion());
    EXPECT_EQ(Time::TimeScale(), 1);
}

}  // namespace
