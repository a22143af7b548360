/*
 * Runs one component through its whole life, from template to copy to destruction, and compares
 * the order of its calls with a fixed list.
 */
#include <gtest/gtest.h>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/World.h"

using namespace Engine;

namespace {

// Probe appends to this list and nothing empties it, so it covers the whole test from the first
// call on.
std::vector<std::string> g_calls;

class Probe : public Component {
public:
    int value = 0;
    Ref<GameObject> target;
    // Names the fields so that copying can find them; the test relies on both value and target
    // reaching the copy.
    static void Describe(FieldBuilder<Probe>& f) { f.Field("value", &Probe::value).Field("target", &Probe::target); }
    void Awake() override { g_calls.push_back("Awake"); }
    void OnEnable() override { g_calls.push_back("OnEnable"); }
    void Start() override {
        g_calls.push_back("Start");
        // The routine runs at once up to its first wait, so R0 is noted before the first Update.
        StartRoutine(Count());
    }
    void Update() override { g_calls.push_back("Update"); }
    void OnDisable() override { g_calls.push_back("OnDisable"); }
    void OnDestroy() override { g_calls.push_back("OnDestroy"); }
    Routine Count() {
        g_calls.push_back("R0");
        co_await WaitSeconds(0.05f);
        g_calls.push_back("R1");
    }
};

}  // namespace

TEST(Smoke, LifecycleAndInstancing) {
    ComponentRegistry::Register<Probe>("Probe");
    World world;
    HeadlessRunner runner(world, 0.02f);
    GameObject* tpl = world.CreateTemplate("T");
    GameObject* child = world.CreateTemplate("C");
    child->GetTransform().SetParent(&tpl->GetTransform());
    auto* p = tpl->AddComponent<Probe>();
    p->value = 7;
    p->target = child;
    EXPECT_TRUE(g_calls.empty());
    GameObject* copy = Instantiate(tpl);
    auto* cp = copy->GetComponent<Probe>();
    ASSERT_NE(cp, nullptr);
    EXPECT_EQ(cp->value, 7);
    EXPECT_EQ(cp->target.Get(), &copy->GetTransform().GetChild(0)->GetGameObject());
    runner.StepFrames(5);
    Destroy(copy);
    runner.StepFrames(1);
    EXPECT_FALSE(cp->target);
    // The wait of 0.05 s begins in frame 1. By frame 3 only 0.04 s have passed and by frame 4 0.06
    // s, so R1 follows the fourth Update. The sixth Update shows that Destroy takes effect at the
    // end of a frame.
    std::vector<std::string> expected{"Awake", "OnEnable", "Start", "R0", "Update", "Update", "Update", "Update", "R1", "Update", "Update", "OnDisable", "OnDestroy"};
    EXPECT_EQ(g_calls, expected);
}
