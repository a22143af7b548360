/*
 * Checks that templates stay out of the running game and that Instantiate makes complete,
 * independent copies of them. SetUp builds one template whose probe holds references to itself, to
 * its child, to an outside object and to nothing; the tests then copy it under varying parents and
 * poses. References inside the copied hierarchy must move to the copy and the others must stay.
 * Recorder's call list shows when the copies come to life, and Take empties it between checks.
 */
#include <map>
#include <string>
#include <vector>

#include "tests/engine/core/CoreTest.h"

using namespace Engine;

namespace {

class TemplateTest : public CoreTest {
protected:
    // Enemy (FieldProbe, Recorder) with a child Gun (Recorder); the probe points into the template,
    // at itself and at an object outside it.
    void SetUp() override {
        outside = GameObject::Create("Outside");
        model = world.CreateTemplate("Enemy");
        model->GetTransform().SetLocalPosition({1, 0, 0});
        gun = world.CreateTemplate("Gun");
        gun->GetTransform().SetParent(&model->GetTransform(), false);
        gun->GetTransform().SetLocalPosition({0, 1, 0});
        gun->SetLayer(7);
        probe = model->AddComponent<FieldProbe>();
        model->AddComponent<Recorder>();
        Recorder* gunRecorder = gun->AddComponent<Recorder>();
        // A disabled Recorder still gets Awake but not OnEnable. That is why Gun.Awake stands
        // alone in the call lists below.
        gunRecorder->SetEnabled(false);
        probe->count = 3;
        probe->label = "grunt";
        probe->element = Element::Earth;
        probe->target = gun;
        probe->recorder = gunRecorder;
        probe->model = outside;
        // The list covers each case a reference can be in: the root itself, a child, an object
        // outside the template, and null.
        probe->targets = {model, gun, outside, nullptr};
        // This reference sits inside a struct inside a list, so remapping has to reach nested
        // fields too.
        probe->rows = {Row{2, "two", {0.5f}, gun}};
        // A shared pointer that copies must carry along, although a scene file that sets this
        // field is refused as naming an unknown one.
        probe->mesh = std::make_shared<int>(42);
    }

    // Plain pointers to objects that belong to the world; the fixture does not delete them.
    GameObject* outside = nullptr;
    GameObject* model = nullptr;
    GameObject* gun = nullptr;
    FieldProbe* probe = nullptr;
};

TEST_F(TemplateTest, TemplatesNeverTakePartInTheFrame) {
    runner.StepFrames(2);
    EXPECT_TRUE(Recorder::Take().empty());
    EXPECT_TRUE(model->IsTemplate());
    EXPECT_FALSE(model->ActiveInHierarchy());
    EXPECT_EQ(FindObjectOfType<Recorder>(true), nullptr);
    EXPECT_EQ(model->GetScene(), nullptr);
    // A search that starts at the template itself still works, even though the template is not
    // active and belongs to no scene.
    EXPECT_EQ(model->GetComponentInChildren<Recorder>(), model->GetComponent<Recorder>());
}

TEST_F(TemplateTest, AnInstanceIsADeepCopyWithReferencesInsideRemapped) {
    GameObject* copy = Instantiate(model);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->IsTemplate());
    EXPECT_EQ(copy->Name(), "Enemy");
    ASSERT_EQ(copy->GetTransform().ChildCount(), 1);
    GameObject* copyGun = &copy->GetTransform().GetChild(0)->GetGameObject();
    EXPECT_NE(copyGun, gun);
    EXPECT_EQ(copyGun->Name(), "Gun");
    EXPECT_EQ(copyGun->Layer(), 7);
    EXPECT_EQ(copyGun->GetTransform().LocalPosition(), Vector3(0, 1, 0));
    EXPECT_FALSE(copyGun->GetComponent<Recorder>()->Enabled());

    auto* p = copy->GetComponent<FieldProbe>();
    ASSERT_NE(p, nullptr);
    EXPECT_NE(p, probe);
    EXPECT_EQ(p->count, 3);
    EXPECT_EQ(p->label, "grunt");
    EXPECT_EQ(p->element, Element::Earth);
    EXPECT_EQ(p->target.Get(), copyGun);
    EXPECT_EQ(p->recorder.Get(), copyGun->GetComponent<Recorder>());
    EXPECT_EQ(p->model.Get(), outside);
    // The entries keep their order; the first two now lead into the copy, while the outside object
    // and the null are unchanged.
    EXPECT_EQ(p->targets, (std::vector<Ref<GameObject>>{copy, copyGun, outside, nullptr}));
    ASSERT_EQ(p->rows.size(), 1u);
    EXPECT_EQ(p->rows[0].label, "two");
    EXPECT_EQ(p->rows[0].weights, std::vector<float>{0.5f});
    EXPECT_EQ(p->rows[0].spawn.Get(), copyGun);
    // The mesh is shared, not duplicated: both probes hold the same pointer.
    EXPECT_EQ(p->mesh, probe->mesh);

    // The template is untouched and later changes to it do not reach the copy.
    EXPECT_EQ(probe->target.Get(), gun);
    probe->count = 9;
    EXPECT_EQ(p->count, 3);
}

// Many more objects than a small table holds: every reference still finds its own object's copy.
TEST_F(TemplateTest, AWideAndDeepTemplateRemapsEveryReference) {
    GameObject* root = world.CreateTemplate("Column");
    std::vector<GameObject*> originals{root};
    for (int i = 0; i < 300; ++i) {
        // Part0 and Part1 hang below the root and Part2 below Part1, then the pattern repeats. At
        // this point the last original is the part made just before.
        GameObject* o = world.CreateTemplate("Part" + std::to_string(i));
        // Every third part hangs below the one before it, the rest below the root.
        Transform& parent = i % 3 == 2 ? originals.back()->GetTransform() : root->GetTransform();
        o->GetTransform().SetParent(&parent, false);
        originals.push_back(o);
    }
    std::vector<FieldProbe*> probes;
    for (size_t i = 0; i < originals.size(); ++i) {
        FieldProbe* p = originals[i]->AddComponent<FieldProbe>();
        // The count doubles as an identity that survives copying, and lets a copied probe be
        // matched to its original.
        p->count = static_cast<int>(i);
        // Spreads the references over the 301 objects, forwards and backwards. Probe 0 points at
        // object 3, probe 100 at 703 % 301 = 101, and probe 43 back at 304 % 301 = 3.
        p->target = originals[(i * 7 + 3) % originals.size()];
        p->model = outside;
        probes.push_back(p);
    }

    GameObject* copy = Instantiate(root);
    std::vector<FieldProbe*> copies = copy->GetComponentsInChildren<FieldProbe>(true);
    ASSERT_EQ(copies.size(), probes.size());
    // Finding the copies by count keeps the check independent of the order in which the search
    // returns them.
    std::map<int, GameObject*> copyOf;
    for (FieldProbe* p : copies) copyOf[p->count] = &p->GetGameObject();
    for (FieldProbe* p : copies) {
        const size_t i = static_cast<size_t>(p->count);
        SCOPED_TRACE(originals[i]->Name());
        EXPECT_EQ(p->GetGameObject().Name(), originals[i]->Name());
        EXPECT_EQ(p->target.Get(), copyOf[static_cast<int>((i * 7 + 3) % originals.size())]);
        EXPECT_EQ(p->model.Get(), outside);
    }
}

TEST_F(TemplateTest, CreationAndEnableCallsRunBeforeInstantiateReturns) {
    GameObject* copy = Instantiate(model);
    EXPECT_EQ(Recorder::Take(), (Calls{"Enemy.Awake", "Enemy.OnEnable", "Gun.Awake"}));
    // Fields must be filled in before Awake runs, so the copy already saw 3 there. The template's
    // probe still has -1 because its Awake never ran.
    EXPECT_EQ(copy->GetComponent<FieldProbe>()->countAtAwake, 3);
    EXPECT_EQ(probe->countAtAwake, -1);
    runner.StepFrames(1);
    // Gun is missing because its Recorder is disabled, so it gets neither Start nor the frame
    // steps.
    EXPECT_EQ(Recorder::Take(), (Calls{"Enemy.Start", "Enemy.FixedUpdate", "Enemy.Update"}));
}

TEST_F(TemplateTest, AtAPositionAndRotation) {
    Quaternion turn = Math::Euler(0, 90, 0);
    GameObject* copy = Instantiate(model, Vector3(5, 0, 0), turn);
    // The given position replaces the template's own (1, 0, 0); it is not added to it.
    EXPECT_EQ(copy->GetTransform().Position(), Vector3(5, 0, 0));
    Vector3 gunPosition = copy->GetTransform().GetChild(0)->Position();
    // Gun sits at (0, 1, 0) below its parent. A turn about the y axis leaves that offset alone, so
    // it ends at (5, 1, 0).
    EXPECT_NEAR(glm::length(gunPosition - Vector3(5, 1, 0)), 0, 1e-5f);
    EXPECT_NEAR(std::abs(glm::dot(copy->GetTransform().Rotation(), turn)), 1, 1e-5f);
    EXPECT_EQ(copy->GetScene(), world.ActiveScene());
    EXPECT_EQ(world.ActiveScene()->RootObjects().back(), copy);
}

TEST_F(TemplateTest, UnderALiveParent) {
    GameObject* holder = GameObject::Create("Holder");
    holder->GetTransform().SetPosition({0, 0, 10});
    holder->GetTransform().SetLocalScale(Vector3(2));

    GameObject* local = Instantiate(model, &holder->GetTransform());
    EXPECT_EQ(local->GetTransform().Parent(), &holder->GetTransform());
    EXPECT_EQ(local->GetTransform().LocalPosition(), Vector3(1, 0, 0));
    // Without a given position, the template's (1, 0, 0) counts as local to the holder. Scaled by
    // 2 and moved by 10 along z, it becomes (2, 0, 10).
    EXPECT_EQ(local->GetTransform().Position(), Vector3(2, 0, 10));
    EXPECT_TRUE(local->ActiveInHierarchy());
    EXPECT_EQ(local->GetScene(), holder->GetScene());
    EXPECT_EQ(world.ActiveScene()->RootObjects().size(), 2u);  // Outside and Holder

    // A given position is in world space even under a parent, so the holder's scale and offset
    // must not shift it. The quaternion lists w first, which makes this one the identity.
    GameObject* placed =
        Instantiate(model, Vector3(3, 0, 0), Quaternion(1, 0, 0, 0), &holder->GetTransform());
    EXPECT_EQ(placed->GetTransform().Position(), Vector3(3, 0, 0));
    EXPECT_EQ(holder->GetTransform().ChildCount(), 2);

    // Destroying the parent takes the instances with it.
    Ref<GameObject> localRef(local);
    Destroy(holder);
    runner.StepFrames(1);
    EXPECT_FALSE(localRef);
}

TEST_F(TemplateTest, UnderAnInactiveParentCreationWaitsForActivation) {
    GameObject* holder = GameObject::Create("Holder");
    holder->SetActive(false);
    GameObject* copy = Instantiate(model, &holder->GetTransform());
    // The copy is already a live object; only its creation calls are held back until the holder
    // becomes active.
    EXPECT_FALSE(copy->IsTemplate());
    EXPECT_TRUE(Recorder::Take().empty());
    holder->SetActive(true);
    EXPECT_EQ(Recorder::Take(), (Calls{"Enemy.Awake", "Enemy.OnEnable", "Gun.Awake"}));
}

TEST_F(TemplateTest, AnInactiveChildOfAnInstanceIsCreatedWhenFirstActive) {
    gun->SetActive(false);
    GameObject* copy = Instantiate(model);
    EXPECT_EQ(Recorder::Take(), (Calls{"Enemy.Awake", "Enemy.OnEnable"}));
    GameObject& copyGun = copy->GetTransform().GetChild(0)->GetGameObject();
    EXPECT_FALSE(copyGun.ActiveSelf());
    // Enabled while its object is still inactive, so nothing is called yet. Activation then brings
    // both Awake and OnEnable.
    copyGun.GetComponent<Recorder>()->SetEnabled(true);
    copyGun.SetActive(true);
    EXPECT_EQ(Recorder::Take(), (Calls{"Gun.Awake", "Gun.OnEnable"}));
}

TEST_F(TemplateTest, ATemplateHoldingAnInstanceCopiesItWhole) {
    GameObject* squad = world.CreateTemplate("Squad");
    // A copy made below a template becomes part of that template, and so no Awake runs for it.
    GameObject* member = world.Instantiate(*model, &squad->GetTransform());
    EXPECT_TRUE(member->IsTemplate());
    auto* lead = squad->AddComponent<FieldProbe>();
    // A reference from the outer object into the nested instance, to be remapped when the whole
    // squad is copied.
    lead->target = &member->GetTransform().GetChild(0)->GetGameObject();
    EXPECT_TRUE(Recorder::Take().empty());

    GameObject* copy = Instantiate(squad);
    GameObject& copyMember = copy->GetTransform().GetChild(0)->GetGameObject();
    GameObject& copyGun = copyMember.GetTransform().GetChild(0)->GetGameObject();
    EXPECT_FALSE(copyMember.IsTemplate());
    EXPECT_EQ(copy->GetComponent<FieldProbe>()->target.Get(), &copyGun);
    // This reference has been remapped twice, once into the squad template and once more into the
    // live copy.
    EXPECT_EQ(copyMember.GetComponent<FieldProbe>()->target.Get(), &copyGun);
    EXPECT_EQ(copyMember.GetComponent<FieldProbe>()->model.Get(), outside);
    EXPECT_EQ(Recorder::Take(), (Calls{"Enemy.Awake", "Enemy.OnEnable", "Gun.Awake"}));
}

TEST_F(TemplateTest, ACopyOfAChildAtTheRootKeepsTheOriginalsWorldPose) {
    GameObject* first = Instantiate(model, Vector3(0, 0, 4), Math::Euler(0, 90, 0));
    // Gun is at (0, 1, 0) locally and at (0, 1, 4) in the world. A copy that took over only the
    // local pose would land in the wrong place once it has no parent.
    Transform& firstGun = *first->GetTransform().GetChild(0);
    GameObject* loose = Instantiate(&firstGun.GetGameObject());
    EXPECT_EQ(loose->GetTransform().Parent(), nullptr);
    EXPECT_NEAR(glm::length(loose->GetTransform().Position() - firstGun.Position()), 0, 1e-5f);
    EXPECT_NEAR(std::abs(glm::dot(loose->GetTransform().Rotation(), firstGun.Rotation())), 1, 1e-5f);
}

TEST_F(TemplateTest, ALiveObjectCanBeCopiedToo) {
    GameObject* first = Instantiate(model);
    // Differs from the template's 3, so the check below shows that the copy is taken from the live
    // object as it is now.
    first->GetComponent<FieldProbe>()->count = 5;
    // Drops the calls made by the first copy, so the list at the end belongs to the second alone.
    Recorder::Take();
    GameObject* second = Instantiate(first);
    auto* p = second->GetComponent<FieldProbe>();
    EXPECT_EQ(p->count, 5);
    EXPECT_EQ(p->target.Get(), &second->GetTransform().GetChild(0)->GetGameObject());
    EXPECT_EQ(Recorder::Take(), (Calls{"Enemy.Awake", "Enemy.OnEnable", "Gun.Awake"}));
}

}  // namespace
