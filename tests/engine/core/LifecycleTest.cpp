/*
 * Pins down which lifecycle calls components get, in what order and how often, as objects are
 * created, activated, disabled and destroyed. Recorders write their calls to one shared list; a
 * test acts or steps frames, then compares the list with Recorder::Take(), which also empties it,
 * so an expectation covers only the calls since the last Take(). Actions hung on a recorder change
 * the world from inside a call, while the engine is still working through its objects. Lookup by
 * type, names and layers come at the end.
 */
#include "tests/engine/core/CoreTest.h"

using namespace Engine;

namespace {

class LifecycleTest : public CoreTest {};

// A small family of component types, as colliders and renderers are, and an interface.
class Shape : public Component {};
class Box final : public Shape {};
// Shares no base with Component, so finding it means crossing to the second base of Tagged, whose
// address may differ from the component's.
class Tag {
public:
    virtual ~Tag() = default;
};
class Tagged final : public Component, public Tag {};

// Awake and OnEnable run inside creation. Start waits for the next frame and comes once, ahead of
// that frame's FixedUpdate.
TEST_F(LifecycleTest, CallsRunInOrderOverAnObjectsLife) {
    Recorder* r = Make("A");
    EXPECT_EQ(Recorder::Take(), (Calls{"A.Awake", "A.OnEnable"}));
    runner.StepFrames(2);
    EXPECT_EQ(Recorder::Take(), (Calls{"A.Start", "A.FixedUpdate", "A.Update", "A.FixedUpdate", "A.Update"}));
    // Destroy waits for the end of the frame, so the object still gets one more FixedUpdate and
    // Update.
    Destroy(&r->GetGameObject());
    runner.StepFrames(1);
    EXPECT_EQ(Recorder::Take(), (Calls{"A.FixedUpdate", "A.Update", "A.OnDisable", "A.OnDestroy"}));
}

TEST_F(LifecycleTest, AComponentMadeDuringAFrameStartsBeforeItsFirstFrameStepNextFrame) {
    Recorder* spawner = Make("Spawner");
    spawner->logFrameSteps = false;
    runner.StepFrames(1);
    spawner->onUpdate = [this](Recorder& self) {
        // Cleared so that two frames make only one Late. Recorder::Note runs a copy of the action,
        // so this does not destroy the lambda that is running.
        self.onUpdate = nullptr;
        Make("Late");
    };
    Recorder::Take();
    // Late is made in the first frame's Update and gets no step there; its Start, FixedUpdate and
    // Update belong to the second frame.
    runner.StepFrames(2);
    EXPECT_EQ(Recorder::Take(),
              (Calls{"Late.Awake", "Late.OnEnable", "Late.Start", "Late.FixedUpdate", "Late.Update"}));
}

TEST_F(LifecycleTest, CreationWaitsUntilTheObjectIsFirstActiveAndHappensOnce) {
    GameObject* object = GameObject::Create("A");
    object->SetActive(false);
    object->AddComponent<Recorder>();
    runner.StepFrames(2);
    EXPECT_TRUE(Recorder::Take().empty());

    object->SetActive(true);
    EXPECT_EQ(Recorder::Take(), (Calls{"A.Awake", "A.OnEnable"}));
    runner.StepFrames(1);
    // Off and on again brings OnDisable and OnEnable, but no second Awake or Start.
    object->SetActive(false);
    object->SetActive(true);
    runner.StepFrames(1);
    EXPECT_EQ(Recorder::Take(), (Calls{"A.Start", "A.FixedUpdate", "A.Update", "A.OnDisable", "A.OnEnable",
                                       "A.FixedUpdate", "A.Update"}));
}

TEST_F(LifecycleTest, ADisabledComponentIsCreatedButNotEnabledUntilItIsEnabled) {
    GameObject* object = GameObject::Create("A");
    object->SetActive(false);
    Recorder* r = object->AddComponent<Recorder>();
    r->SetEnabled(false);
    object->SetActive(true);
    runner.StepFrames(1);
    // Activating the object wakes even a disabled component; OnEnable and Start are held back
    // until SetEnabled(true).
    EXPECT_EQ(Recorder::Take(), (Calls{"A.Awake"}));
    EXPECT_FALSE(r->IsActiveAndEnabled());

    r->SetEnabled(true);
    EXPECT_TRUE(r->IsActiveAndEnabled());
    runner.StepFrames(1);
    r->SetEnabled(false);
    runner.StepFrames(1);
    EXPECT_EQ(Recorder::Take(), (Calls{"A.OnEnable", "A.Start", "A.FixedUpdate", "A.Update", "A.OnDisable"}));
}

TEST_F(LifecycleTest, EnablingALaterComponentFromAwakeCreatesItBeforeEnablingIt) {
    GameObject* object = GameObject::Create("A");
    object->SetActive(false);
    Recorder* first = object->AddComponent<Recorder>();
    Recorder* second = object->AddComponent<Recorder>();
    second->SetEnabled(false);
    // Activation has not reached second yet, so enabling it here must run its Awake ahead of its
    // OnEnable. Both recorders log as A: the list shows the order of the kinds of call, not which
    // component got them.
    first->onAwake = [second](Recorder&) { second->SetEnabled(true); };
    object->SetActive(true);
    EXPECT_EQ(Recorder::Take(), (Calls{"A.Awake", "A.Awake", "A.OnEnable", "A.OnEnable"}));
}

TEST_F(LifecycleTest, AddingToAnActiveObjectCreatesAndEnablesAtOnce) {
    GameObject* object = GameObject::Create("A");
    Recorder* r = object->AddComponent<Recorder>();
    EXPECT_TRUE(r->IsActiveAndEnabled());
    EXPECT_EQ(Recorder::Take(), (Calls{"A.Awake", "A.OnEnable"}));
    EXPECT_EQ(object->GetComponent<Recorder>(), r);
    EXPECT_EQ(r->GetComponent<Transform>(), &object->GetTransform());
}

TEST_F(LifecycleTest, AnEnableCallThatDeactivatesItsOwnObjectStopsTheActivation) {
    GameObject* parent = GameObject::Create("P");
    parent->SetActive(false);
    Recorder* first = parent->AddComponent<Recorder>();
    parent->AddComponent<Recorder>();
    Make("C", &parent->GetTransform());
    Recorder::Take();
    // Switches the object off in the middle of its own activation. The single P.Awake expected
    // below shows that first gets both Awake and OnEnable before the second recorder is woken, and
    // that the second recorder and C are then left alone.
    first->onEnable = [](Recorder& self) { self.GetGameObject().SetActive(false); };

    parent->SetActive(true);
    EXPECT_FALSE(parent->ActiveInHierarchy());
    runner.StepFrames(2);
    EXPECT_EQ(Recorder::Take(), (Calls{"P.Awake", "P.OnEnable", "P.OnDisable"}));
}

TEST_F(LifecycleTest, AnEnableCallThatDestroysASiblingLeavesTheRestConsistent) {
    GameObject* parent = GameObject::Create("P");
    parent->SetActive(false);
    Recorder* a = Make("A", &parent->GetTransform());
    Recorder* b = Make("B", &parent->GetTransform());
    Recorder* bSecond = b->GetGameObject().AddComponent<Recorder>();
    // A Ref turns false once its target is destroyed, so it can still be asked when the plain
    // pointers b and bSecond no longer may be used.
    Ref<GameObject> bRef(&b->GetGameObject());
    Ref<Recorder> secondRef(bSecond);
    a->onEnable = [bRef](Recorder& self) {
        // B goes while its parent is still being activated. Neither of its recorders has had
        // Awake, so they get no OnDisable or OnDestroy either.
        DestroyImmediate(bRef.Get());
        self.onEnable = nullptr;
    };
    Recorder::Take();

    parent->SetActive(true);
    EXPECT_FALSE(bRef);
    EXPECT_FALSE(secondRef);
    runner.StepFrames(1);
    EXPECT_EQ(Recorder::Take(), (Calls{"A.Awake", "A.OnEnable", "A.Start", "A.FixedUpdate", "A.Update"}));
}

TEST_F(LifecycleTest, AComponentDestroyedNowByAnEarlierOneGetsNoFurtherFrameStep) {
    Recorder* a = Make("A");
    Recorder* b = Make("B");
    runner.StepFrames(1);
    // Acts at once: B has had this frame's FixedUpdate but loses its Update. The action stays set
    // and holds a plain pointer to b, so only one frame may be stepped from here.
    a->onUpdate = [b](Recorder&) { DestroyImmediate(b); };
    Recorder::Take();
    runner.StepFrames(1);
    EXPECT_EQ(Recorder::Take(),
              (Calls{"A.FixedUpdate", "B.FixedUpdate", "A.Update", "B.OnDisable", "B.OnDestroy"}));
    EXPECT_EQ(a->GetGameObject().GetComponent<Recorder>(), a);
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), a);
}

TEST_F(LifecycleTest, ADestroyedComponentLeavesItsObjectAndSiblingsRunning) {
    GameObject* object = GameObject::Create("A");
    Recorder* first = object->AddComponent<Recorder>();
    Recorder* second = object->AddComponent<Recorder>();
    runner.StepFrames(1);
    Destroy(first);
    DestroyImmediate(&object->GetTransform());  // refused: every object keeps its transform
    Recorder::Take();
    runner.StepFrames(2);
    // Destroy(first) is deferred, so the first frame steps both recorders before one is removed;
    // the second frame steps only the other.
    EXPECT_EQ(Recorder::Take(), (Calls{"A.FixedUpdate", "A.FixedUpdate", "A.Update", "A.Update",
                                       "A.OnDisable", "A.OnDestroy", "A.FixedUpdate", "A.Update"}));
    EXPECT_EQ(object->GetComponents<Recorder>(), std::vector<Recorder*>{second});
    EXPECT_NE(object->GetComponent<Transform>(), nullptr);
}

TEST_F(LifecycleTest, ComponentsAreFoundByTheirOwnTypeABaseTypeOrAnInterface) {
    GameObject* object = GameObject::Create("A");
    Recorder* recorder = object->AddComponent<Recorder>();
    Shape* shape = object->AddComponent<Shape>();
    Tagged* tagged = object->AddComponent<Tagged>();
    EXPECT_EQ(object->GetComponent<Box>(), nullptr) << "a plain shape is not a box";
    Box* box = object->AddComponent<Box>();
    EXPECT_EQ(object->GetComponent<Recorder>(), recorder);
    EXPECT_EQ(object->GetComponent<Box>(), box);
    // Both shape and box match; the one added earlier wins, and once it is destroyed the lookup
    // moves on to box.
    EXPECT_EQ(object->GetComponent<Shape>(), shape);
    EXPECT_EQ(object->GetComponents<Shape>(), (std::vector<Shape*>{shape, box}));
    EXPECT_EQ(object->GetComponent<Tag>(), static_cast<Tag*>(tagged));
    // The transform comes before the added components, so it is the first match for their common
    // base.
    EXPECT_EQ(object->GetComponent<Component>(), &object->GetTransform());
    DestroyImmediate(shape);
    EXPECT_EQ(object->GetComponent<Shape>(), box);
}

TEST_F(LifecycleTest, NameAndLayer) {
    GameObject* object = GameObject::Create("Orb");
    EXPECT_EQ(object->Name(), "Orb");
    object->SetName("Enemy");
    EXPECT_EQ(object->Name(), "Enemy");
    EXPECT_EQ(object->Layer(), 0);
    object->SetLayer(31);
    EXPECT_EQ(object->Layer(), 31);
    LogCapture log;
    // Layers run from 0 to 31. 32 and -1 are each refused with one log line, and the old layer
    // stays.
    object->SetLayer(32);
    object->SetLayer(-1);
    EXPECT_EQ(object->Layer(), 31);
    EXPECT_EQ(log.Lines().size(), 2u);
}

}  // namespace
