/*
 * Steps tweens through a headless world in frames of 0.02 s and compares the values with those the
 * curves give at that time. The tests cover delays, time scale, destroyed targets, loops,
 * cancelling and TweenAnimation components. Frame counts stand for exact times, 50 frames being
 * one second, so changing the fixture's step changes what the tests expect.
 */
#include <gtest/gtest.h>

#include "engine/core/ContentFolder.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/TweenComponents.h"

using namespace Engine;

namespace {

// A fill bar that counts how often it is written, also after it is gone.
class Gauge : public Component, public IFillTarget {
public:
    float amount = 1;
    // Static, so it can be read after the gauge is destroyed. All gauges share it and it is not
    // reset, so compare it with an earlier reading and not with 0.
    static inline int writes = 0;
    float GetFillAmount() const override { return amount; }
    void SetFillAmount(float value) override {
        amount = value;
        ++writes;
    }
};

class TweenFixture : public ::testing::Test {
protected:
    // Runs once, before the first fixture and its world are built.
    static void SetUpTestSuite() { RegisterTweenComponents(); }
    float ScaleX() const { return target->GetTransform().LocalScale().x; }

    // Has to come first: the runner is built from it, and the target is created while it exists.
    World world;
    HeadlessRunner runner{world, 0.02f};
    GameObject* target = GameObject::Create("Target");
};

}  // namespace

TEST_F(TweenFixture, DelayedScaleKeepsItsStartUntilTheDelayIsOver) {
    // The no-thanks button: shrunk at once, grown back in after 3 s.
    Tween::Scale(target, Vector3(0), 0.01f);
    Tween::Scale(target, Vector3(1), 0.3f).SetDelay(3);
    // One frame outlasts the first tween's 0.01 s, so the scale is already 0 while the second
    // still waits.
    runner.StepFrames(1);
    EXPECT_EQ(ScaleX(), 0);
    runner.StepFrames(149);  // 3 s
    EXPECT_EQ(ScaleX(), 0);
    runner.StepFrames(7);  // 0.14 s into the growth: out-quad is past the middle
    // 0.14 s of 0.3 s is 0.467 of the time, and out-quad turns that into 1 - 0.533 * 0.533, about
    // 0.72.
    EXPECT_GT(ScaleX(), 0.5f);
    EXPECT_LT(ScaleX(), 1);
    runner.StepFrames(7);
    EXPECT_LT(ScaleX(), 1) << "not before 3.3 s";
    runner.StepFrames(1);
    EXPECT_FLOAT_EQ(ScaleX(), 1);
    EXPECT_FALSE(Tween::IsTweening(target));
}

TEST_F(TweenFixture, StopsInTheTimeScale) {
    Tween::Scale(target, Vector3(3), 1).SetEase(Ease::Linear);
    runner.StepFrames(25);
    EXPECT_NEAR(ScaleX(), 2, 1e-4f);
    Time::SetTimeScale(0);
    runner.StepFrames(50);
    EXPECT_NEAR(ScaleX(), 2, 1e-4f);
    Time::SetTimeScale(2);
    // Half a second of the tween is left. At double speed 13 frames cover 0.52 s, and the small
    // excess must not carry the scale past 3.
    runner.StepFrames(13);
    EXPECT_FLOAT_EQ(ScaleX(), 3);
}

TEST_F(TweenFixture, TweenOfADestroyedTargetEndsWithoutTouchingIt) {
    auto* gauge = target->AddComponent<Gauge>();
    bool completed = false;
    Tween::Fill(*gauge, 0, 2).SetOnComplete([&] { completed = true; });
    GameObject* other = GameObject::Create("Other");
    Tween::MoveLocalX(other, 5, 1).SetOnComplete([&] { completed = true; });
    runner.StepFrames(10);
    EXPECT_LT(gauge->amount, 1);
    Destroy(gauge);
    Destroy(other);
    runner.StepFrames(1);  // gone at the end of this frame
    // Read after the frame in which the gauge goes, as that frame may still write to it.
    int writes = Gauge::writes;
    // 4 s, well past the end of both tweens, so a completion still to come would have shown.
    runner.StepFrames(200);
    EXPECT_EQ(Gauge::writes, writes);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(Tween::IsTweening(target));
}

TEST_F(TweenFixture, FillReachesItsAmountAndCompletesOnce) {
    auto* gauge = target->AddComponent<Gauge>();
    gauge->amount = 0.2f;
    int completions = 0;
    Tween::Fill(*gauge, 0.8f, 2).SetOnComplete([&] { ++completions; });
    runner.StepFrames(50);
    EXPECT_NEAR(gauge->amount, 0.2f + 0.6f * 0.75f, 1e-4f) << "out-quad by default";
    // Runs a second past the end, where a tween that was not removed would complete again.
    runner.StepFrames(100);
    EXPECT_FLOAT_EQ(gauge->amount, 0.8f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenFixture, AxisMovesLeaveTheOtherAxesAlone) {
    GameObject* parent = GameObject::Create("Bar holder");
    parent->GetTransform().SetPosition({0, 10, 0});
    target->GetTransform().SetParent(&parent->GetTransform());
    target->GetTransform().SetPosition({1, 12, 3});
    // The target is a world height: under a parent at y = 10, world 0 is local -10.
    Tween::MoveY(target, 0, 0.1f);
    runner.StepFrames(2);
    runner.StepFrames(3);
    Vector3 world = target->GetTransform().Position();
    EXPECT_FLOAT_EQ(world.x, 1);
    EXPECT_NEAR(world.y, 0, 1e-4f);
    EXPECT_FLOAT_EQ(world.z, 3);
    EXPECT_NEAR(target->GetTransform().LocalPosition().y, -10, 1e-4f);

    // Only z is taken from the vector, so the 4s for x and y must have no effect.
    Tween::MoveLocal(target, {4, 4, 4}, 0.1f, Axes::Z).SetEase(Ease::Linear);
    runner.StepFrames(5);
    EXPECT_NEAR(target->GetTransform().LocalPosition().z, 4, 1e-4f);
    EXPECT_NEAR(target->GetTransform().LocalPosition().x, 1, 1e-4f);
}

TEST_F(TweenFixture, LoopsCountTheirLegsAndCancelStopsThem) {
    int completions = 0;
    Tween::Scale(target, Vector3(2), 0.5f).SetEase(Ease::Linear).SetLoopPingPong(2).SetOnComplete([&] {
        ++completions;
    });
    // Each leg takes 25 frames. Two legs must not complete the tween, and after four it must have
    // completed exactly once.
    runner.StepFrames(50);  // there and back, half way through the second cycle
    EXPECT_NEAR(ScaleX(), 1, 1e-4f);
    EXPECT_EQ(completions, 0);
    runner.StepFrames(50);
    EXPECT_NEAR(ScaleX(), 1, 1e-4f) << "an even ping-pong ends where it began";
    EXPECT_EQ(completions, 1);

    TweenHandle loop = Tween::Scale(target, Vector3(3), 1).SetEase(Ease::Linear).SetLoop(-1);
    // One and a half loops from 1 to 3: half way through the second pass gives 2.
    runner.StepFrames(75);
    EXPECT_NEAR(ScaleX(), 2, 1e-3f) << "each loop starts again from the start value";
    // Cancelling leaves the value where it is and does not jump to the end.
    Tween::Cancel(target);
    runner.StepFrames(10);
    EXPECT_NEAR(ScaleX(), 2, 1e-3f);
    EXPECT_FALSE(loop.IsTweening());
}

TEST_F(TweenFixture, PingPongRotationSwingsBetweenItsAngles) {
    ContentFolder::Set(std::string(QM_SOURCE_DIR) + "/tests/engine/tween/content");
    std::string error;
    GameObject* model = world.Templates().Get("templates/needle.json", error);
    ASSERT_TRUE(model) << error;
    GameObject* needle = Instantiate(model);
    auto angle = [&] { return needle->GetTransform().LocalEulerAngles().z; };
    struct Case {
        int frames;
        float z;
    };
    // The needle turns 120 degrees in 50 frames, 2.4 a frame. The last 10 frames after the turn at
    // 20 therefore give 20 + 24 = 44.
    for (Case c : {Case{25, 80}, Case{25, 140}, Case{25, 80}, Case{25, 20}, Case{10, 44}}) {
        runner.StepFrames(c.frames);
        EXPECT_NEAR(angle(), c.z, 0.01f);
    }
    float low = 360, high = 0;
    // 300 frames are three full swings there and back, so both ends are passed wherever the count
    // begins.
    for (int i = 0; i < 300; ++i) {
        runner.StepFrames(1);
        low = std::min(low, angle());
        high = std::max(high, angle());
    }
    EXPECT_NEAR(low, 20, 0.5f);
    EXPECT_NEAR(high, 140, 0.5f);

    auto* animation = needle->GetComponent<TweenAnimation>();
    needle->SetActive(false);
    EXPECT_FALSE(animation->IsPlaying());
    needle->SetActive(true);
    EXPECT_TRUE(animation->IsPlaying()) << "plays again when shown";
    runner.StepFrames(1);
    // One frame from the start angle, 20 + 2.4: the swing begins anew and does not go on from
    // where it was hidden.
    EXPECT_NEAR(angle(), 22.4f, 0.01f);
}

// Scene data and code that name no curve get out-quad: three quarters of the way at half the time.
TEST_F(TweenFixture, WithoutAnEaseTweensRunOutQuad) {
    auto* animation = target->AddComponent<TweenAnimation>();
    animation->kind = TweenAnimationKind::Move;
    animation->to = Vector3(4, 0, 0);
    animation->Play();
    GameObject* scaled = GameObject::Create("Scaled");
    Tween::Scale(scaled, Vector3(5), 1);
    // Half a second of one: 4 * 0.75 = 3 for the move, and 1 + 4 * 0.75 = 4 for the scale.
    runner.StepFrames(25);
    EXPECT_NEAR(target->GetTransform().LocalPosition().x, 3, 1e-4f);
    EXPECT_NEAR(scaled->GetTransform().LocalScale().x, 4, 1e-4f);
}

TEST(Ease, EveryCurveRunsFromStartToEnd) {
    // The curves come from the enum's own description, so one added there is checked without a
    // change here.
    for (const auto& [name, value] : DescribeEnum(Ease{})) {
        Ease ease = static_cast<Ease>(value);
        EXPECT_NEAR(EaseValue(ease, 0), 0, 1e-5f) << name;
        EXPECT_NEAR(EaseValue(ease, 1), 1, 1e-5f) << name;
    }
    EXPECT_FLOAT_EQ(EaseValue(Ease::OutQuad, 0.5f), 0.75f);
    // Values between the ends may leave the range 0 to 1, so callers cannot count on it.
    EXPECT_GT(EaseValue(Ease::OutBack, 0.8f), 1) << "overshoots";
}
