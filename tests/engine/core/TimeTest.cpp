/*
 * Checks the frame clock, the number of fixed steps per frame and the order of the parts of a
 * frame. The clock tests feed known frame lengths to the world or the runner and compare the Time
 * values and a step counter. The order tests let systems, components, a routine and a delayed call
 * all write to Recorder's shared list, so that one comparison shows the sequence of the whole
 * frame.
 */
#include "tests/engine/core/CoreTest.h"

using namespace Engine;

namespace {

// Counts fixed steps and notes the step length seen inside them.
class Stepper : public Component {
public:
    int steps = 0;
    float seen = 0;
    void FixedUpdate() override {
        ++steps;
        seen = Time::DeltaTime();
    }
};

class TimeTest : public CoreTest {
protected:
    // Made while the fixture is being constructed, so the world in CoreTest must be ready before
    // SetUp runs.
    Stepper* stepper = GameObject::Create("Stepper")->AddComponent<Stepper>();
};

TEST_F(TimeTest, FrameTimeIsCappedThenScaled) {
    world.Step(0.05f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
    Time::SetTimeScale(2);
    world.Step(1.0f);
    // The frame of 1 s is cut to 1/3 s first and then scaled by 2, giving 2/3 s. Scaling before
    // the cap would have given 1/3 s.
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.0f / 3);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 2.0f / 3);
    EXPECT_NEAR(Time::Now(), 0.05 + 2.0 / 3, 1e-6);
    EXPECT_NEAR(Time::UnscaledNow(), 0.05 + 1.0 / 3, 1e-6);
    // Real time ignores both the cap and the scale: 0.05 + 1.0.
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 1.05, 1e-6);
    EXPECT_EQ(Time::FrameCount(), 2u);
    // A negative scale is raised to 0, so time can stop but not run backwards.
    Time::SetTimeScale(-1);
    EXPECT_EQ(Time::TimeScale(), 0);
}

TEST_F(TimeTest, FixedStepsFollowScaledTime) {
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
    runner.StepFrames(50);
    EXPECT_EQ(stepper->steps, 50);
    EXPECT_FLOAT_EQ(stepper->seen, 0.02f);

    runner.SetFrameSeconds(0.05f);
    runner.StepFrames(2);  // 0.1 s: five steps, spread 2 and 3
    EXPECT_EQ(stepper->steps, 55);

    Time::SetTimeScale(0);
    // Frames still pass at scale 0, but no scaled time builds up and so no fixed step is due.
    runner.StepFrames(10);
    EXPECT_EQ(stepper->steps, 55);

    Time::SetTimeScale(1);
    Time::SetFixedDeltaTime(0.01f);
    Time::SetFixedDeltaTime(0);  // refused
    runner.SetFrameSeconds(0.02f);
    runner.StepFrames(1);
    // One frame of 0.02 s holds two steps of 0.01 s, which also shows that the refused 0 left the
    // earlier setting in place.
    EXPECT_EQ(stepper->steps, 57);
    EXPECT_FLOAT_EQ(stepper->seen, 0.01f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.02f);  // outside a fixed step: the frame time
}

TEST_F(TimeTest, TheRunnerStepsByItsFixedFrameTime) {
    runner.RunSeconds(1);
    EXPECT_EQ(Time::FrameCount(), 50u);
    EXPECT_NEAR(Time::Now(), 1, 1e-4);
    int checks = 0;
    // The condition is tested before each step, so it holds at the third test after just two
    // frames.
    EXPECT_TRUE(runner.RunUntil([&] { return ++checks == 3; }, 1));
    EXPECT_EQ(Time::FrameCount(), 52u);
    // When the limit runs out the result is false: 0.1 s at 0.02 s a frame makes five more frames.
    EXPECT_FALSE(runner.RunUntil([] { return false; }, 0.1f));
    EXPECT_EQ(Time::FrameCount(), 57u);
}

// Writes each hook it sees to the shared call list.
class ProbeSystem : public System {
public:
    explicit ProbeSystem(World&) {}
    void BeginFrame() override { Recorder::Calls().push_back("BeginFrame"); }
    void PhysicsStep(float) override { Recorder::Calls().push_back("PhysicsStep"); }
    void AfterUpdate() override { Recorder::Calls().push_back("AfterUpdate"); }
    void Draw() override { Recorder::Calls().push_back("Draw"); }
    void Present() override { Recorder::Calls().push_back("Present"); }
    void EndFrame() override { Recorder::Calls().push_back("EndFrame"); }
};

class LateSystem : public System {
public:
    explicit LateSystem(World&) {}
    void BeginFrame() override { Recorder::Calls().push_back("Late.BeginFrame"); }
    void Draw() override { Recorder::Calls().push_back("Late.Draw"); }
    void EndFrame() override { Recorder::Calls().push_back("Late.EndFrame"); }
};

// Makes another system from inside a hook, as services that need each other do.
class FirstSystem : public System {
public:
    explicit FirstSystem(World& world) : _world(world) {}
    // The lower number goes first, so this system begins its frame ahead of ProbeSystem although
    // the test creates it later.
    int Order() const override { return -1; }
    void BeginFrame() override {
        Recorder::Calls().push_back("First.BeginFrame");
        // Asked for in every frame, but made only the first time; later calls find the same
        // system.
        _world.GetSystem<LateSystem>();
    }

private:
    World& _world;
};

// Runs up to its first wait when started, so it writes nothing until the next frame, and then once
// per frame.
Routine Mark() {
    for (;;) {
        co_await WaitFrame();
        Recorder::Calls().push_back("Routine");
    }
}

class Marker : public Component {
public:
    void Note() { Recorder::Calls().push_back("Call"); }
};

TEST_F(TimeTest, TheFrameRunsItsPartsInOrder) {
    world.GetSystem<ProbeSystem>();
    world.GetSystem<FirstSystem>();
    EXPECT_EQ(&world.GetSystem<ProbeSystem>(), world.FindSystem<ProbeSystem>());
    Recorder* r = Make("A");
    r->StartRoutine(Mark());
    Marker* marker = r->GetGameObject().AddComponent<Marker>();
    // Even with a delay of 0 the call is not made here; it waits for its place in the frame, after
    // the routines.
    marker->Invoke(&Marker::Note, 0);
    Make("Doomed")->onDestroy = [](Recorder&) { Recorder::Calls().push_back("Destroyed"); };
    // Doomed was made last and is therefore the last root. Destroyed before the frame begins, it
    // still goes through all of it and is taken away only after Present.
    Destroy(world.ActiveScene()->RootObjects().back());
    Recorder::Take();
    runner.StepFrames(1);
    // LateSystem is created during First.BeginFrame yet leaves no entry, because a system takes
    // part only from the next frame on.
    EXPECT_EQ(Recorder::Take(), (Calls{"First.BeginFrame", "BeginFrame", "A.Start", "Doomed.Start",
                                       "A.FixedUpdate", "Doomed.FixedUpdate", "PhysicsStep", "A.Update",
                                       "Doomed.Update", "Routine", "Call", "AfterUpdate", "Draw", "Present",
                                       "Doomed.OnDisable", "Doomed.OnDestroy", "Destroyed", "EndFrame"}));
}

TEST_F(TimeTest, ASystemMadeInAHookJoinsWhenTheNextFrameBegins) {
    world.GetSystem<FirstSystem>();
    Recorder::Take();
    runner.StepFrames(1);
    EXPECT_EQ(Recorder::Take(), Calls{"First.BeginFrame"}) << "no part of a frame it did not begin";
    const LateSystem* made = world.FindSystem<LateSystem>();
    EXPECT_NE(made, nullptr) << "found as soon as it is made";
    runner.StepFrames(1);
    EXPECT_EQ(Recorder::Take(), (Calls{"First.BeginFrame", "Late.BeginFrame", "Late.Draw", "Late.EndFrame"}));
    EXPECT_EQ(world.FindSystem<LateSystem>(), made) << "made once, though asked for every frame";
}

}  // namespace
