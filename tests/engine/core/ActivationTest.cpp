/*
 * Tests what switching objects on and off does to component calls, running routines and searches.
 * Recorder components log their enable and disable calls, and taking the log empties it, so tests
 * take it once before the action to drop set-up calls. Routine tests start an endless frame
 * counter and step the runner: a counter that stands still shows that its routine was stopped.
 */
#include "tests/engine/core/CoreTest.h"

using namespace Engine;

namespace {

class ActivationTest : public CoreTest {
protected:
    // Counts frames until stopped; the count tells whether the routine still runs.
    Routine Count(int& frames) {
        // Has no exit of its own, so it ends when the engine stops it. The count rises after the
        // wait, so a routine started between frames reads 2 after two steps. The counter is held
        // by reference and must outlive the frames that are run.
        for (;;) {
            co_await WaitFrame();
            ++frames;
        }
    }
};

TEST_F(ActivationTest, DeactivationCascadesToChildrenAndBack) {
    Recorder* p = Make("P");
    Recorder* c = Make("C", &p->GetTransform());
    Recorder* g = Make("G", &c->GetTransform());
    Recorder* off = Make("Off", &p->GetTransform());
    // Switched off by itself before the parent, so it must stay off when the parent comes back and
    // must not appear in either list of calls.
    off->GetGameObject().SetActive(false);
    runner.StepFrames(1);
    Recorder::Take();

    p->GetGameObject().SetActive(false);
    EXPECT_FALSE(g->GetGameObject().ActiveInHierarchy());
    // Turning off the parent changes the state in the hierarchy but not the object's own flag, and
    // that flag is what lets it come back later.
    EXPECT_TRUE(g->GetGameObject().ActiveSelf());
    EXPECT_FALSE(g->IsActiveAndEnabled());
    // The calls go from parent to child to grandchild, and enabling follows the same order.
    EXPECT_EQ(Recorder::Take(), (Calls{"P.OnDisable", "C.OnDisable", "G.OnDisable"}));
    runner.StepFrames(1);
    EXPECT_TRUE(Recorder::Take().empty());

    p->GetGameObject().SetActive(true);
    EXPECT_TRUE(g->GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(off->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(Recorder::Take(), (Calls{"P.OnEnable", "C.OnEnable", "G.OnEnable"}));
}

TEST_F(ActivationTest, MovingUnderAnInactiveParentDeactivatesAndBackActivates) {
    Recorder* parent = Make("P");
    parent->GetGameObject().SetActive(false);
    Recorder* child = Make("C");
    Recorder::Take();
    child->GetTransform().SetParent(&parent->GetTransform());
    EXPECT_FALSE(child->GetGameObject().ActiveInHierarchy());
    child->GetTransform().SetParent(nullptr);
    EXPECT_TRUE(child->GetGameObject().ActiveInHierarchy());
    // Each move gives one call, although the child's own flag was not touched.
    EXPECT_EQ(Recorder::Take(), (Calls{"C.OnDisable", "C.OnEnable"}));
}

TEST_F(ActivationTest, DeactivatingStopsTheRoutinesOfTheObjectAndItsActiveDescendants) {
    Recorder* p = Make("P");
    Recorder* c = Make("C", &p->GetTransform());
    Recorder* other = Make("Other");
    int parentFrames = 0, childFrames = 0, disabledFrames = 0, otherFrames = 0;
    p->StartRoutine(Count(parentFrames));
    c->StartRoutine(Count(childFrames));
    Recorder* disabled = c->GetGameObject().AddComponent<Recorder>();
    disabled->StartRoutine(Count(disabledFrames));
    disabled->SetEnabled(false);  // disabling alone keeps its routines going
    other->StartRoutine(Count(otherFrames));
    runner.StepFrames(2);
    EXPECT_EQ(disabledFrames, 2);

    // Stops three routines: the parent's, the child's and that of the disabled component on the
    // child. Reactivating does not resume them, so their counts stay at 2.
    p->GetGameObject().SetActive(false);
    runner.StepFrames(2);
    p->GetGameObject().SetActive(true);
    runner.StepFrames(2);
    EXPECT_EQ(parentFrames, 2);
    EXPECT_EQ(childFrames, 2);
    EXPECT_EQ(disabledFrames, 2);
    // Not under the parent, so it counts through all three runs: 2 + 2 + 2 = 6.
    EXPECT_EQ(otherFrames, 6);
    // Stopped routines must also leave the scheduler; the one remaining belongs to Other.
    EXPECT_EQ(world.GetScheduler().RoutineCount(), 1u);
}

TEST_F(ActivationTest, ADisableCallThatReactivatesItsObjectKeepsWhatTheEnableCallStarted) {
    Recorder* r = Make("A");
    int frames = 0;
    r->onDisable = [](Recorder& self) {
        // Clears the hook so that it acts on the first disable alone; otherwise any later disable
        // would switch the object on again.
        self.onDisable = nullptr;
        self.GetGameObject().SetActive(true);
    };
    r->onEnable = [this, &frames](Recorder& self) { self.StartRoutine(Count(frames)); };
    Recorder::Take();
    // The hook reactivates the object while this call is still under way. If routines were stopped
    // after the disable calls, the one just started by the enable hook would be lost and the count
    // below would stay 0.
    r->GetGameObject().SetActive(false);
    EXPECT_TRUE(r->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(Recorder::Take(), (Calls{"A.OnDisable", "A.OnEnable"}));
    runner.StepFrames(2);
    EXPECT_EQ(frames, 2);
}

TEST_F(ActivationTest, ARoutineCannotStartOnAnInactiveObject) {
    Recorder* r = Make("A");
    r->GetGameObject().SetActive(false);
    int frames = 0;
    // Set up before the start so that it catches the one line logged when the routine is refused.
    LogCapture log;
    RoutineHandle handle = r->StartRoutine(Count(frames));
    EXPECT_TRUE(handle.IsDone());
    EXPECT_EQ(log.Lines().size(), 1u);
    // The refused routine is not kept for later: activating the object afterwards leaves the count
    // at 0.
    r->GetGameObject().SetActive(true);
    runner.StepFrames(2);
    EXPECT_EQ(frames, 0);
}

// Three conditions that must all hold for the first object to be found. Apart from the Found case,
// each case breaks exactly one, so a failure points to the condition that was ignored.
struct FindCase {
    const char* name;
    bool firstEnabled;
    bool firstObjectActive;
    bool firstParentActive;
};

class FindObjectOfTypeTest : public CoreTest, public ::testing::WithParamInterface<FindCase> {};

TEST_P(FindObjectOfTypeTest, SkipsWhatIsNotActiveAndEnabledAndSearchesOn) {
    const FindCase& c = GetParam();
    Recorder* parent = Make("Parent");
    Recorder* first = Make("First", &parent->GetTransform());
    Recorder* second = Make("Second");
    // Takes the parent's own component out of the search. Disabling a component leaves its object
    // active, so the child can still be found.
    parent->SetEnabled(false);
    first->SetEnabled(c.firstEnabled);
    first->GetGameObject().SetActive(c.firstObjectActive);
    parent->GetGameObject().SetActive(c.firstParentActive);
    bool firstCounts = c.firstEnabled && c.firstObjectActive && c.firstParentActive;
    EXPECT_EQ(FindObjectOfType<Recorder>(), firstCounts ? first : second);
    // Passing true admits disabled and inactive ones, so the parent, made first, wins in all
    // cases.
    EXPECT_EQ(FindObjectOfType<Recorder>(true), parent);
    // With the fallback gone, the search must return null when the first does not count.
    second->SetEnabled(false);
    EXPECT_EQ(FindObjectOfType<Recorder>(), firstCounts ? first : nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, FindObjectOfTypeTest,
                         ::testing::Values(FindCase{"Found", true, true, true},
                                           FindCase{"Disabled", false, true, true},
                                           FindCase{"Inactive", true, false, true},
                                           FindCase{"InactiveParent", true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActivationTest, FindObjectOfTypeLooksThroughEveryLoadedSceneAndTheSurvivors) {
    // A one-entry build list whose scene sets up nothing, so the Recorder found below can only be
    // the one added by hand.
    world.SetBuildList({{"Extra", {}, "", [](Scene&) {}}});
    auto op = world.LoadSceneAsync(0);
    runner.StepFrames(1);
    ASSERT_TRUE(op->isDone);
    Scene* extra = world.LoadedScenes().back();
    GameObject* inExtra = world.CreateObject("InExtra", extra);
    Recorder* r = inExtra->AddComponent<Recorder>();
    EXPECT_EQ(FindObjectOfType<Recorder>(), r);
    // Removed at once, so the next search cannot return it in place of the survivor.
    DestroyImmediate(inExtra);

    Recorder* survivor = Make("Survivor");
    DontDestroyOnLoad(&survivor->GetGameObject());
    EXPECT_EQ(FindObjectOfType<Recorder>(), survivor);
}

TEST_F(ActivationTest, ComponentsInChildrenAndParents) {
    Recorder* p = Make("P");
    GameObject* c = GameObject::Create("C");
    c->GetTransform().SetParent(&p->GetTransform());
    Recorder* g = Make("G", &c->GetTransform());
    // The middle object has no Recorder, so the search has to go past it, down to G and up to P.
    EXPECT_EQ(c->GetComponentInChildren<Recorder>(), g);
    EXPECT_EQ(c->GetComponentInParent<Recorder>(), p);
    // The search includes the object it starts from and lists it before its descendants.
    EXPECT_EQ(p->GetGameObject().GetComponentsInChildren<Recorder>(), (std::vector<Recorder*>{p, g}));
    g->GetGameObject().SetActive(false);
    EXPECT_EQ(c->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(c->GetComponentInChildren<Recorder>(true), g);
    EXPECT_EQ(p->GetGameObject().GetComponentsInChildren<Recorder>(), std::vector<Recorder*>{p});
}

}  // namespace
