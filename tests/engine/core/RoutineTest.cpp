/*
 * Checks when routines, coroutines owned by a component, run, wait and end. A routine leaves marks
 * stamped with the frame count in a Trace, and comparing the list fixes both order and frame.
 * SetUp has already stepped one frame, so marks made before a test steps read @1 and its first
 * step is frame 2. Routines are started directly between frames, or from inside Update where that
 * makes a difference.
 */
#include "tests/engine/core/CoreTest.h"

using namespace Engine;

namespace {

// Progress marks of a routine: how far it got and in which frame.
struct Trace {
    std::vector<std::string> marks;
    void Mark(const std::string& what) { marks.push_back(what + "@" + std::to_string(Time::FrameCount())); }
};

// The name is taken by value, so the coroutine keeps its own copy. The callers pass temporaries,
// and a reference would dangle after the first wait. The loop has no end: only stopping the
// routine finishes it.
Routine Ticker(Trace& trace, std::string name) {
    for (int i = 0;; ++i) {
        trace.Mark(name + std::to_string(i));
        co_await WaitFrame();
    }
}

Routine Sleeper(Trace& trace, float seconds) {
    trace.Mark("begin");
    co_await WaitSeconds(seconds);
    trace.Mark("end");
}

class RoutineTest : public CoreTest {
protected:
    void SetUp() override {
        owner = Make("Owner");
        owner->logFrameSteps = false;
        runner.StepFrames(1);
    }
    // Starts the routine from within the next frame's Update, as game code does.
    void StartInUpdate(std::function<Routine()> make) {
        owner->onUpdate = [make](Recorder& self) {
            // Makes the start happen once. Note runs a copy of this lambda, so make is still alive
            // on the next line.
            self.onUpdate = nullptr;
            self.StartRoutine(make());
        };
    }
    Recorder* owner = nullptr;
    Trace trace;
};

enum class Kind { Frame, ZeroSeconds, Seconds, Until, While };

struct WaitCase {
    const char* name;
    Kind kind;
    // Frames from the one in which the wait begins to the one in which it ends.
    int framesLater;
};

class WaitKindTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

Routine WaitOnce(Trace& trace, Kind kind) {
    trace.Mark("before");
    switch (kind) {
        case Kind::Frame:
            co_await WaitFrame();
            break;
        case Kind::ZeroSeconds:
            co_await WaitSeconds(0);
            break;
        case Kind::Seconds:
            co_await WaitSeconds(0.05f);
            break;
        case Kind::Until:
            // The condition holds from the start, yet the wait still lasts until the next frame.
            co_await WaitUntil([] { return true; });
            break;
        case Kind::While:
            co_await WaitWhile([] { return false; });
            break;
    }
    trace.Mark("after");
}

// Runs the same wait twice, begun between frames and begun in Update. For Seconds, with 3 frames,
// the direct one goes from @1 to @4 and the one from Update goes from @2 to @5. Routines resume
// after Update, so without a rule against it the second could end a short wait in the very frame
// it began.
TEST_P(WaitKindTest, RunsToTheFirstWaitAtOnceAndNeverEndsAWaitInTheFrameItBegan) {
    const WaitCase& c = GetParam();
    RoutineHandle direct = owner->StartRoutine(WaitOnce(trace, c.kind));
    EXPECT_EQ(trace.marks, Calls{"before@1"});
    EXPECT_TRUE(direct.IsRunning());
    trace.marks.clear();

    StartInUpdate([this, c] { return WaitOnce(trace, c.kind); });
    runner.StepFrames(1 + c.framesLater);
    std::string later = "after@" + std::to_string(2 + c.framesLater);
    EXPECT_EQ(trace.marks, (Calls{"before@2", "after@" + std::to_string(1 + c.framesLater), later}));
}

INSTANTIATE_TEST_SUITE_P(Waits, WaitKindTest,
                         ::testing::Values(WaitCase{"Frame", Kind::Frame, 1},
                                           WaitCase{"ZeroSeconds", Kind::ZeroSeconds, 1},
                                           WaitCase{"Seconds", Kind::Seconds, 3},
                                           WaitCase{"Until", Kind::Until, 1},
                                           WaitCase{"While", Kind::While, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Holds the flag by reference, so the caller can change it during the wait and must keep it alive
// until then.
Routine UntilFlag(Trace& trace, const bool& flag, bool until) {
    if (until) {
        co_await WaitUntil([&flag] { return flag; });
    } else {
        co_await WaitWhile([&flag] { return !flag; });
    }
    trace.Mark("seen");
}

TEST_F(RoutineTest, ConditionsAreCheckedEveryFrameEvenWhenTimeStands) {
    bool flag = false;
    owner->StartRoutine(UntilFlag(trace, flag, true));
    owner->StartRoutine(UntilFlag(trace, flag, false));
    owner->StartRoutine(Sleeper(trace, 0.01f));
    // Frames 2 to 4 pass with time standing still: the sleeper gets no nearer its end, while both
    // conditions are still checked and see the flag in frame 5.
    Time::SetTimeScale(0);
    runner.StepFrames(3);
    EXPECT_EQ(trace.marks, Calls{"begin@1"});
    flag = true;
    runner.StepFrames(1);
    EXPECT_EQ(trace.marks, (Calls{"begin@1", "seen@5", "seen@5"}));
    Time::SetTimeScale(1);
    runner.StepFrames(1);
    EXPECT_EQ(trace.marks.back(), "end@6");
}

TEST_F(RoutineTest, SecondsAreScaled) {
    Time::SetTimeScale(0.5f);
    owner->StartRoutine(Sleeper(trace, 0.04f));
    runner.StepFrames(3);
    EXPECT_EQ(trace.marks, Calls{"begin@1"});
    // At half speed 0.04 seconds take four frames, @1 to @5; the test below shows the same wait
    // taking two at full speed.
    runner.StepFrames(1);
    EXPECT_EQ(trace.marks.back(), "end@5");
}

Routine Outer(Trace& trace, Component& owner, float innerSeconds) {
    trace.Mark("outer");
    // StartRoutine runs the inner routine up to its first wait before the outer one begins to
    // wait, hence "outer" and then "begin", both in frame 1.
    co_await owner.StartRoutine(Sleeper(trace, innerSeconds));
    trace.Mark("outer-after");
}

Routine NoWait(Trace& trace) {
    trace.Mark("inner");
    co_return;
}

Routine OuterOfNoWait(Trace& trace, Component& owner) {
    co_await owner.StartRoutine(NoWait(trace));
    trace.Mark("outer-after");
}

TEST_F(RoutineTest, WaitingForAnotherRoutineResumesInTheFrameItEnds) {
    owner->StartRoutine(Outer(trace, *owner, 0.04f));
    runner.StepFrames(2);
    EXPECT_EQ(trace.marks, (Calls{"outer@1", "begin@1", "end@3", "outer-after@3"}));
    EXPECT_EQ(world.GetScheduler().RoutineCount(), 0u);

    trace.marks.clear();
    // The inner routine is finished before it is awaited, so the outer one goes on at once,
    // without a frame being stepped.
    owner->StartRoutine(OuterOfNoWait(trace, *owner));
    EXPECT_EQ(trace.marks, (Calls{"inner@3", "outer-after@3"}));
}

Routine AwaitHandle(Trace& trace, RoutineHandle other) {
    co_await other;
    trace.Mark("resumed");
}

TEST_F(RoutineTest, WaitingForAStoppedRoutineEndsTheWait) {
    Recorder* other = Make("Other");
    RoutineHandle inner = other->StartRoutine(Sleeper(trace, 10));
    owner->StartRoutine(AwaitHandle(trace, inner));
    runner.StepFrames(1);
    // The waiter resumes inside this call: its mark reads @2, though the next step is frame 3. The
    // sleeper itself never marks "end".
    other->StopRoutine(inner);
    EXPECT_TRUE(inner.IsDone());
    runner.StepFrames(1);
    EXPECT_EQ(trace.marks, (Calls{"begin@1", "resumed@2"}));
}

TEST_F(RoutineTest, StopOneOrAll) {
    RoutineHandle a = owner->StartRoutine(Ticker(trace, "a"));
    owner->StartRoutine(Ticker(trace, "b"));
    runner.StepFrames(1);
    owner->StopRoutine(a);
    EXPECT_FALSE(a.IsRunning());
    runner.StepFrames(1);
    owner->StopAllRoutines();
    runner.StepFrames(2);
    EXPECT_EQ(trace.marks, (Calls{"a0@1", "b0@1", "a1@2", "b1@2", "b2@3"}));
    EXPECT_EQ(world.GetScheduler().RoutineCount(), 0u);
}

Routine StopsAll(Trace& trace, Component& owner) {
    co_await WaitFrame();
    trace.Mark("stopping");
    // Covers this routine as well, but running code is not cut short. It carries on to its next
    // co_await and ends there.
    owner.StopAllRoutines();
    trace.Mark("goes on to its wait");
    co_await WaitFrame();
    trace.Mark("never");
}

// The handle comes by reference because it is assigned only after StartRoutine returns. The first
// wait puts the reading of it after that assignment.
Routine StopsItself(Trace& trace, Component& owner, RoutineHandle& self) {
    co_await WaitFrame();
    owner.StopRoutine(self);
    trace.Mark("stopped");
    co_await WaitFrame();
    trace.Mark("never");
}

TEST_F(RoutineTest, ARoutineStoppingAllOrItselfEndsAtItsNextWait) {
    owner->StartRoutine(Ticker(trace, "t"));
    owner->StartRoutine(StopsAll(trace, *owner));
    runner.StepFrames(4);
    EXPECT_EQ(trace.marks, (Calls{"t0@1", "t1@2", "stopping@2", "goes on to its wait@2"}));

    trace.marks.clear();
    RoutineHandle self;
    self = owner->StartRoutine(StopsItself(trace, *owner, self));
    runner.StepFrames(3);
    EXPECT_EQ(trace.marks, Calls{"stopped@6"});
    EXPECT_EQ(world.GetScheduler().RoutineCount(), 0u);
}

Routine StartsNewAfterStoppingAll(Trace& trace, Component& owner) {
    // Affects only the routines that exist now, so the ticker started on the next line lives on.
    owner.StopAllRoutines();
    owner.StartRoutine(Ticker(trace, "fresh"));
    co_return;
}

TEST_F(RoutineTest, ARoutineStartedAfterStopAllRuns) {
    owner->StartRoutine(Ticker(trace, "old"));
    owner->StartRoutine(StartsNewAfterStoppingAll(trace, *owner));
    runner.StepFrames(1);
    EXPECT_EQ(trace.marks, (Calls{"old0@1", "fresh0@1", "fresh1@2"}));
}

struct OwnerEndCase {
    const char* name;
    std::function<void(Recorder&)> end;
    bool atEndOfFrame = false;  // the routines still run in the frame of the call
};

class OwnerEndTest : public RoutineTest, public ::testing::WithParamInterface<OwnerEndCase> {};

TEST_P(OwnerEndTest, EndsTheOwnersRoutinesAlsoOnesWaitingOnEachOther) {
    // The awaited routine started first, so it is stopped first; its waiter must not run on.
    RoutineHandle first = owner->StartRoutine(Sleeper(trace, 10));
    owner->StartRoutine(AwaitHandle(trace, first));
    owner->StartRoutine(Ticker(trace, "t"));
    runner.StepFrames(1);
    // The owner may be destroyed by this call, so nothing below uses it.
    GetParam().end(*owner);
    runner.StepFrames(3);
    Calls expected{"begin@1", "t0@1", "t1@2"};
    // With the deferred Destroy, frame 3 still runs the ticker once before the owner goes.
    // "resumed" is expected in no case, unlike after StopRoutine, where the waiter goes on.
    if (GetParam().atEndOfFrame) expected.push_back("t2@3");
    EXPECT_EQ(trace.marks, expected);
    EXPECT_EQ(world.GetScheduler().RoutineCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, OwnerEndTest,
    ::testing::Values(OwnerEndCase{"DestroyedNow", [](Recorder& r) { DestroyImmediate(&r.GetGameObject()); }},
                      OwnerEndCase{"DestroyedAtEndOfFrame", [](Recorder& r) { Destroy(&r.GetGameObject()); },
                                   true},
                      OwnerEndCase{"ComponentDestroyed", [](Recorder& r) { DestroyImmediate(&r); }},
                      OwnerEndCase{"Deactivated", [](Recorder& r) { r.GetGameObject().SetActive(false); }},
                      OwnerEndCase{"ParentDeactivated",
                                   [](Recorder& r) {
                                       // Only the new parent is switched off; the owner's own
                                       // setting stays on, so this covers becoming inactive
                                       // through the hierarchy.
                                       GameObject* parent = GameObject::Create("Parent");
                                       r.GetTransform().SetParent(&parent->GetTransform());
                                       parent->SetActive(false);
                                   }}),
    [](const auto& info) { return std::string(info.param.name); });

Routine DestroysOwner(Trace& trace, Component& owner) {
    co_await WaitFrame();
    trace.Mark("destroying");
    // The owner reference is dead from here on, so the rest of the routine uses only the trace.
    // The coroutine itself must last until its next wait, where it ends.
    DestroyImmediate(&owner.GetGameObject());
    co_await WaitFrame();
    trace.Mark("never");
}

TEST_F(RoutineTest, ARoutineThatDestroysItsOwnerEndsAtItsNextWait) {
    Ref<Recorder> ref(owner);
    owner->StartRoutine(DestroysOwner(trace, *owner));
    runner.StepFrames(3);
    EXPECT_FALSE(ref);
    EXPECT_EQ(trace.marks, Calls{"destroying@2"});
    EXPECT_EQ(world.GetScheduler().RoutineCount(), 0u);
}

}  // namespace
