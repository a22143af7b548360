/*
 * Checks the timing and order of destruction and what it takes along: references, children,
 * routines and delayed calls. DestroyImmediate acts at once, while Destroy acts at the end of the
 * frame or after a delay in scaled time. The tests watch through Ref, which reads as absent once
 * its target is gone, and through the hook calls that Recorder lists.
 */
#include "tests/engine/core/CoreTest.h"

using namespace Engine;

namespace {

class DestroyTest : public CoreTest {};

TEST_F(DestroyTest, ReferencesReadAbsentOnceTheTargetIsGone) {
    Recorder* now = Make("Now");
    Recorder* endOfFrame = Make("EndOfFrame");
    Recorder* later = Make("Later");
    Ref<GameObject> nowObject(&now->GetGameObject());
    Ref<Recorder> nowComponent(now);
    Ref<Transform> nowTransform(&now->GetTransform());
    Ref<GameObject> endRef(&endOfFrame->GetGameObject());
    Ref<Recorder> laterRef(later);

    DestroyImmediate(&now->GetGameObject());
    EXPECT_FALSE(nowObject);
    EXPECT_FALSE(nowComponent);
    EXPECT_FALSE(nowTransform);
    EXPECT_EQ(nowComponent.Get(), nullptr);

    Destroy(&endOfFrame->GetGameObject());
    EXPECT_TRUE(endRef);  // until the end of the frame
    runner.StepFrames(1);
    EXPECT_FALSE(endRef);

    Destroy(&later->GetGameObject(), 0.1f);
    // One frame has already run, but the delay counts from the Destroy call: four frames make 0.08
    // s, and the fifth reaches 0.1 s.
    runner.StepFrames(4);
    EXPECT_TRUE(laterRef);
    runner.StepFrames(1);
    EXPECT_FALSE(laterRef);
}

TEST_F(DestroyTest, DelayedDestroyRunsOnScaledTime) {
    Recorder* r = Make("A");
    Ref<Recorder> ref(r);
    Destroy(r, 0.1f);
    Time::SetTimeScale(0);
    runner.StepFrames(20);
    EXPECT_TRUE(ref);
    // Each frame now adds 0.04 s: two frames make 0.08 s, the third 0.12 s, past the delay of 0.1
    // s.
    Time::SetTimeScale(2);
    runner.StepFrames(2);
    EXPECT_TRUE(ref);
    runner.StepFrames(1);
    EXPECT_FALSE(ref);
}

TEST_F(DestroyTest, ATreeIsDisabledWholeBeforeAnyPartIsDestroyed) {
    Recorder* p = Make("P");
    Recorder* c = Make("C", &p->GetTransform());
    Make("G", &c->GetTransform());
    Recorder* off = Make("Off", &p->GetTransform());
    off->GetGameObject().SetActive(false);
    GameObject* never = GameObject::Create("Never");
    never->GetTransform().SetParent(&off->GetTransform());
    // Added under an inactive parent, so this component does not get its Awake, and its
    // destruction must call no OnDestroy.
    Ref<Recorder> neverRef(never->AddComponent<Recorder>());
    runner.StepFrames(1);
    Recorder::Take();

    DestroyImmediate(&p->GetGameObject());
    Calls calls = Recorder::Take();
    // Three OnDisable calls, then four OnDestroy calls. Off gives only the latter, as it was
    // disabled before the list was cleared.
    ASSERT_EQ(calls.size(), 7u) << ::testing::PrintToString(calls);
    Calls disables(calls.begin(), calls.begin() + 3);
    EXPECT_EQ(disables, (Calls{"P.OnDisable", "C.OnDisable", "G.OnDisable"}));
    Calls destroys(calls.begin() + 3, calls.end());
    // Sorted because the order among the OnDestroy calls is left open; only their place after all
    // the disables is checked.
    std::sort(destroys.begin(), destroys.end());
    // Off was created (it was active at first), Never was not.
    EXPECT_EQ(destroys, (Calls{"C.OnDestroy", "G.OnDestroy", "Off.OnDestroy", "P.OnDestroy"}));
    EXPECT_FALSE(neverRef);
    EXPECT_TRUE(world.ActiveScene()->RootObjects().empty());
}

TEST_F(DestroyTest, DestroyingAChildDetachesItFromItsParent) {
    Recorder* p = Make("P");
    Recorder* c = Make("C", &p->GetTransform());
    Destroy(&c->GetGameObject());
    runner.StepFrames(1);
    EXPECT_EQ(p->GetTransform().ChildCount(), 0);
    EXPECT_EQ(world.ActiveScene()->RootObjects(), std::vector<GameObject*>{&p->GetGameObject()});
}

TEST_F(DestroyTest, DestroyCallsMadeWhileDestroyingAreCarriedOut) {
    Recorder* a = Make("A");
    Recorder* b = Make("B");
    Ref<Recorder> bRef(b);
    // Asks for another destroy while the end-of-frame destroys are being carried out; b must go
    // within that same frame.
    a->onDestroy = [b](Recorder&) { Destroy(&b->GetGameObject()); };
    Destroy(&a->GetGameObject());
    Destroy(&a->GetGameObject());  // twice is harmless
    runner.StepFrames(1);
    EXPECT_FALSE(bRef);
}

TEST_F(DestroyTest, ADestroyedComponentsRoutinesAndCallsEnd) {
    Recorder* r = Make("A");
    int frames = 0;
    // The counter is a parameter and not a capture: the coroutine keeps its parameters, but
    // captures live in the lambda object, a temporary that ends with this statement.
    r->StartRoutine([](int& n) -> Routine {
        for (;;) {
            co_await WaitFrame();
            ++n;
        }
    }(frames));
    // Start serves as the delayed call because Recorder lists it. Due in the third frame, it would
    // show up below if it outlived the component.
    r->Invoke(&Recorder::Start, 0.05f);
    runner.StepFrames(1);
    DestroyImmediate(r);
    EXPECT_EQ(world.GetScheduler().RoutineCount(), 0u);
    // Drops the calls made up to and by the destruction, so that anything listed later comes from
    // a leftover call.
    Recorder::Take();
    runner.StepFrames(5);
    EXPECT_EQ(frames, 1);
    EXPECT_TRUE(Recorder::Take().empty());
}

TEST_F(DestroyTest, MarkedObjectsSurviveASingleSceneLoad) {
    world.SetBuildList({{"Next", {}, "", [](Scene&) {}}});
    Recorder* keep = Make("Keep");
    Recorder* child = Make("KeepChild", &keep->GetTransform());
    Recorder* lose = Make("Lose");
    DontDestroyOnLoad(&keep->GetGameObject());
    Ref<Recorder> keepRef(keep), childRef(child), loseRef(lose);
    EXPECT_EQ(keep->GetGameObject().GetScene(), &world.PersistentScene());
    // Only the parent was marked; the child moves to the persistent scene with it.
    EXPECT_EQ(child->GetGameObject().GetScene(), &world.PersistentScene());
    ASSERT_TRUE(SceneManager::LoadScene("Next"));
    runner.StepFrames(1);
    EXPECT_TRUE(keepRef);
    EXPECT_TRUE(childRef);
    EXPECT_FALSE(loseRef);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Next");
}

TEST_F(DestroyTest, TemplatesCanBeMarkedOnlyWhenLive) {
    GameObject* model = world.CreateTemplate("Model");
    DontDestroyOnLoad(model);
    EXPECT_TRUE(world.PersistentScene().RootObjects().empty());
    // A template belongs to no scene, and marking it must not put it into the persistent one.
    EXPECT_EQ(model->GetScene(), nullptr);
}

}  // namespace
