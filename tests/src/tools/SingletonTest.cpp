#include <gtest/gtest.h>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/World.h"
#include "src/tools/singletons/CvPersistentSingleton.h"
#include "src/tools/singletons/CvSingleton.h"

using namespace Engine;

// Outside any namespace, as the game's singletons are: the made object is named after the plain class.
class PersistentProbe : public Corvane::Tools::CvPersistentSingleton<PersistentProbe> {
public:
    void Update() override { ++updates; }
    int updates = 0;
};

class SceneProbe : public Corvane::Tools::CvSingleton<SceneProbe> {
public:
    void Update() override { ++updates; }
    int updates = 0;
};

namespace {

// A world whose build list has one scene; `fill` puts its objects in.
class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.SetBuildList({SceneEntry{"Level", {}, "", [this](Scene&) {
                                           if (fill) fill();
                                       }}});
        world.LoadSceneNow(0);
    }
    int CountObjects(const std::string& name) {
        int n = 0;
        world.ForEachObject([&](GameObject& o) {
            n += o.Name() == name;
            return false;
        });
        return n;
    }
    World world;
    HeadlessRunner runner{world, 0.02f};
    std::function<void()> fill;
};

TEST_F(SingletonTest, PersistentInstanceIsMadeOnDemandOnceAndSurvivesASceneLoad) {
    PersistentProbe* made = PersistentProbe::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetGameObject().Name(), "AutoCreated_PersistentProbe");
    EXPECT_EQ(PersistentProbe::Instance(), made);
    EXPECT_EQ(CountObjects("AutoCreated_PersistentProbe"), 1);

    SceneManager::LoadScene(0);
    runner.StepFrames(2);
    EXPECT_EQ(PersistentProbe::Instance(), made);
    EXPECT_GT(made->updates, 0);
}

TEST_F(SingletonTest, LaterCopiesRemoveThemselvesBeforeTheirFirstFrame) {
    Ref<PersistentProbe> first = GameObject::Create("First")->AddComponent<PersistentProbe>();
    Ref<PersistentProbe> second = GameObject::Create("Second")->AddComponent<PersistentProbe>();
    runner.StepFrames(1);
    EXPECT_EQ(PersistentProbe::Instance(), first.Get());
    EXPECT_FALSE(second);

    // A scene that is loaded again and brings its own copy.
    Ref<PersistentProbe> broughtAlong;
    fill = [&] { broughtAlong = GameObject::Create("Copy")->AddComponent<PersistentProbe>(); };
    SceneManager::LoadScene(0);
    runner.StepFrames(1);
    ASSERT_TRUE(broughtAlong);
    EXPECT_EQ(PersistentProbe::Instance(), first.Get());
    // Its start step comes in the frame after the load; the object goes at the end of that frame.
    runner.StepFrames(1);
    ASSERT_TRUE(first);
    EXPECT_EQ(PersistentProbe::Instance(), first.Get());
    EXPECT_FALSE(broughtAlong);
    EXPECT_EQ(CountObjects("Copy"), 0);
}

TEST_F(SingletonTest, PersistentInstanceIsFoundAgainAfterItsObjectIsDestroyed) {
    PersistentProbe* first = PersistentProbe::Instance();
    DestroyImmediate(&first->GetGameObject());
    Ref<PersistentProbe> other = GameObject::Create("Other")->AddComponent<PersistentProbe>();
    // Other claimed the free slot when it was created.
    EXPECT_EQ(PersistentProbe::Instance(), other.Get());
    DestroyImmediate(&other->GetGameObject());
    PersistentProbe* fresh = PersistentProbe::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->GetGameObject().Name(), "AutoCreated_PersistentProbe");
}

TEST_F(SingletonTest, SceneSingletonIsTheNewestCopyAndIsNeverMade) {
    EXPECT_EQ(SceneProbe::Instance(), nullptr);
    EXPECT_EQ(world.FindObjectOfType<SceneProbe>(), nullptr);

    auto* a = GameObject::Create("A")->AddComponent<SceneProbe>();
    auto* b = GameObject::Create("B")->AddComponent<SceneProbe>();
    EXPECT_EQ(SceneProbe::Instance(), b);
    runner.StepFrames(2);
    EXPECT_EQ(SceneProbe::Instance(), b);
    EXPECT_GT(a->updates, 0);
}

}  // namespace
