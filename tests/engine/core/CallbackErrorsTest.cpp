/*
 * Checks what becomes of exceptions thrown in component hooks, routines and delayed calls. By
 * default each is logged with its origin and the frame carries on; with the fatal setting it
 * leaves StepFrames instead. The tests plant a throwing action in a Recorder, step the runner and
 * search the captured log.
 */
#include <stdexcept>

#include "engine/core/CallbackErrors.h"
#include "tests/engine/core/CoreTest.h"

using namespace Engine;

namespace {

class CallbackErrorsTest : public CoreTest {};

void Throw(Recorder&) {
    throw std::out_of_range("power 7 is not a power");
}

Routine ThrowingRoutine() {
    // Waiting first puts the throw into a later resume by the scheduler, outside the StartRoutine
    // call.
    co_await WaitFrame();
    throw std::runtime_error("routine failed");
}

// Every hook of a component: the exception is logged with object, component and hook, and the frame goes on.
TEST_F(CallbackErrorsTest, AnExceptionFromAnyHookIsLoggedAndTheFrameGoesOn) {
    struct Case {
        const char* hook;
        Recorder::Action Recorder::*action;
    };
    const Case cases[] = {{"Awake", &Recorder::onAwake},      {"OnEnable", &Recorder::onEnable},
                          {"Start", &Recorder::onStart},      {"FixedUpdate", &Recorder::onFixedUpdate},
                          {"Update", &Recorder::onUpdate},    {"OnDisable", &Recorder::onDisable},
                          {"OnDestroy", &Recorder::onDestroy}};
    for (const Case& c : cases) {
        LogCapture log;
        GameObject* object = GameObject::Create("Fire");
        // Inactive while the component is added, so that Awake waits until the throwing action is
        // in place.
        object->SetActive(false);
        Recorder* thrower = object->AddComponent<Recorder>();
        thrower->*c.action = Throw;
        Recorder* bystander = Make("Bystander");
        object->SetActive(true);
        // Activation brings Awake and OnEnable; these frames bring Start, FixedUpdate and Update,
        // and the two calls below bring OnDisable and OnDestroy.
        runner.StepFrames(2);
        object->SetActive(false);
        world.DestroyImmediate(object);
        Recorder::Take();
        runner.StepFrames(1);
        EXPECT_EQ(Recorder::Take(), (Calls{"Bystander.FixedUpdate", "Bystander.Update"})) << c.hook;
        const std::string line =
            std::string("object 'Fire': component 'Recorder': ") + c.hook + ": power 7 is not a power";
        // At least one, since a hook such as Update throws again in each frame.
        EXPECT_GE(log.Count(line), 1) << c.hook << "\n" << ::testing::PrintToString(log.Texts());
        // Removed so that the next case's call list holds a single bystander.
        world.DestroyImmediate(&bystander->GetGameObject());
    }
}

TEST_F(CallbackErrorsTest, RoutinesAndDelayedCallsAreCaughtToo) {
    LogCapture log;
    Recorder* owner = Make("Owner");
    owner->StartRoutine(ThrowingRoutine());
    owner->ScheduleCall([] { throw std::logic_error("late call failed"); }, 0);
    runner.StepFrames(3);
    EXPECT_TRUE(log.Contains("object 'Owner': component 'Recorder': routine: routine failed"))
        << ::testing::PrintToString(log.Texts());
    EXPECT_TRUE(log.Contains("object 'Owner': component 'Recorder': Invoke: late call failed"));
    // A routine that threw is dropped from the scheduler, not resumed again.
    EXPECT_EQ(world.GetScheduler().RoutineCount(), 0u);
}

// The object is gone when the exception arrives, so the report cannot read its name and uses a
// fixed text. The action itself must not touch self after the destroy.
TEST_F(CallbackErrorsTest, AComponentDestroyedByItsOwnThrowingUpdateIsReportedWithoutItsName) {
    LogCapture log;
    Recorder* r = Make("Gone");
    r->onUpdate = [](Recorder& self) {
        DestroyImmediate(&self.GetGameObject());
        throw std::runtime_error("after destroying itself");
    };
    runner.StepFrames(2);
    EXPECT_TRUE(log.Contains("a component destroyed by its own callback: Update: after destroying itself"));
}

TEST_F(CallbackErrorsTest, TestsCanMakeThemFatal) {
    world.SetCallbackErrorsFatal(true);
    Recorder* r = Make("Fire");
    r->onUpdate = Throw;
    EXPECT_THROW(runner.StepFrames(1), std::out_of_range);
}

}  // namespace
