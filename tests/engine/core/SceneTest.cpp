/*
 * Checks when scenes are loaded and unloaded, and which scene an object belongs to. Requests go
 * through SceneManager and are only queued; the tests then step the runner by a frame to have them
 * carried out, while LoadSceneNow acts at once and serves as setup. The build list made in SetUp
 * mixes scenes filled by code with scenes read from files. Results are read from the list of
 * loaded scenes, from references that turn false when their object dies, and from Recorder's
 * shared call list.
 */
#include "tests/engine/core/CoreTest.h"

using namespace Engine;

namespace {

// Notes every scene that finished loading.
class SceneWatcher : public System {
public:
    explicit SceneWatcher(World&) {}
    void SceneLoaded(Scene& scene) override { loaded.push_back(scene.Name()); }
    std::vector<std::string> loaded;
};

class SceneTest : public CoreTest {
protected:
    void SetUp() override {
        // Each scene made in code holds one object with a Recorder, named after the scene.
        auto fill = [](const char* object) {
            // The builder keeps just the pointer to the name. That is enough because string
            // literals are passed, and those live as long as the program.
            return [object](Scene&) { GameObject::Create(object)->AddComponent<Recorder>(); };
        };
        // The order matters, since tests load by position: 0 is Loading, 1 is Gameplay and 3 is
        // Level. A new entry in between would shift them.
        SceneManager::SetBuildList({{"Loading", {}, "", fill("InLoading")},
                                    {"Gameplay", {"Quellmark"}, "", fill("InGameplay")},
                                    {"Forest", {}, "", fill("InForest")},
                                    {"Level", {}, "level.json", nullptr},
                                    {"Broken", {}, "late_error.json", nullptr}});
    }
    std::vector<std::string> LoadedNames() {
        std::vector<std::string> names;
        for (int i = 0; i < SceneManager::SceneCount(); ++i)
            names.push_back(SceneManager::GetSceneAt(i)->Name());
        return names;
    }
};

TEST_F(SceneTest, TheBuildListFindsScenesByIndexNameAndAlias) {
    EXPECT_EQ(SceneManager::BuildCount(), 5);
    EXPECT_EQ(world.FindBuildIndex("Gameplay"), 1);
    EXPECT_EQ(world.FindBuildIndex("Quellmark"), 1);
    EXPECT_EQ(world.FindBuildIndex("Forest"), 2);
    LogCapture log;
    EXPECT_EQ(world.FindBuildIndex("Desert"), -1);
    EXPECT_FALSE(SceneManager::LoadScene("Desert"));
    EXPECT_FALSE(SceneManager::LoadScene(9));
    EXPECT_EQ(SceneManager::LoadSceneAsync("Desert"), nullptr);
    // The total matches the three refused load requests, although the failed index lookup above
    // them is captured too.
    EXPECT_EQ(log.Lines().size(), 3u);
    EXPECT_TRUE(SceneManager::LoadScene("Quellmark"));
    // LoadScene only accepts the request, so a frame has to pass before the active scene changes.
    // The scene then goes by its own name, not by the alias.
    runner.StepFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Gameplay");
    EXPECT_EQ(SceneManager::GetActiveScene()->BuildIndex(), 1);
}

TEST_F(SceneTest, ASingleLoadHappensAtTheEndOfTheFrame) {
    world.LoadSceneNow(0);
    // Lets InLoading get through its Start. The Take that follows drops those calls, so the list
    // checked later begins with Mover.
    runner.StepFrames(1);
    Recorder::Take();
    Ref<GameObject> old(world.ActiveScene()->RootObjects().front());
    Scene* loading = world.ActiveScene();
    // Asking for the system creates it, which must happen before the load for the watcher to be
    // told of the new scene.
    world.GetSystem<SceneWatcher>();

    Recorder* r = Make("Mover");
    r->logFrameSteps = false;
    r->onUpdate = [](Recorder& self) {
        self.onUpdate = nullptr;
        SceneManager::LoadScene("Gameplay");
        Recorder::Calls().push_back("asked");
    };
    runner.StepFrames(1);
    EXPECT_FALSE(old);
    EXPECT_FALSE(loading->IsLoaded());
    EXPECT_EQ(LoadedNames(), Calls{"Gameplay"});
    EXPECT_EQ(world.GetSystem<SceneWatcher>().loaded, Calls{"Gameplay"});
    Calls calls = Recorder::Take();
    // The frame goes on after the request; the old objects go, then the new ones are made.
    auto at = [&](const char* call) { return std::find(calls.begin(), calls.end(), call) - calls.begin(); };
    // InLoading was made first and updates before Mover, so the request may come directly after
    // its Update but no later. With InLoading.Update at index 4, "asked" may be at 5 at most.
    EXPECT_LT(at("asked"), at("InLoading.Update") + 2);
    EXPECT_LT(at("InLoading.Update"), at("InLoading.OnDisable"));
    EXPECT_LT(at("Mover.OnDestroy"), at("InGameplay.Awake"));
    // The new object is created and enabled at the end of this frame, but its Start waits for the
    // next one, where it comes before everything else.
    EXPECT_EQ(Calls(calls.end() - 2, calls.end()), (Calls{"InGameplay.Awake", "InGameplay.OnEnable"}));
    runner.StepFrames(1);
    EXPECT_EQ(Recorder::Take().front(), "InGameplay.Start");
}

TEST_F(SceneTest, AdditiveLoadsAndUnloadsAreDoneNoEarlierThanTheNextFrame) {
    world.LoadSceneNow(1);
    auto load = SceneManager::LoadSceneAsync("Forest");
    ASSERT_NE(load, nullptr);
    EXPECT_FALSE(load->isDone);
    // Until the frame runs, the requested scene cannot even be found by name.
    EXPECT_EQ(SceneManager::GetSceneByName("Forest"), nullptr);
    runner.StepFrames(1);
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(LoadedNames(), (Calls{"Gameplay", "Forest"}));
    // An additive load leaves the active scene as it was.
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Gameplay");
    Scene* forest = SceneManager::GetSceneByName("Forest");
    ASSERT_NE(forest, nullptr);
    ASSERT_EQ(forest->RootObjects().size(), 1u);
    Ref<GameObject> tree(forest->RootObjects().front());
    EXPECT_EQ(tree->GetScene(), forest);
    EXPECT_TRUE(tree->ActiveInHierarchy());

    auto unload = SceneManager::UnloadSceneAsync("Forest");
    ASSERT_NE(unload, nullptr);
    EXPECT_FALSE(unload->isDone);
    EXPECT_TRUE(tree);
    runner.StepFrames(1);
    EXPECT_TRUE(unload->isDone);
    EXPECT_FALSE(tree);
    // The Scene can still be asked about its state after unloading; a second request to unload it
    // is refused with null.
    EXPECT_FALSE(forest->IsLoaded());
    EXPECT_EQ(LoadedNames(), Calls{"Gameplay"});
    EXPECT_EQ(SceneManager::UnloadSceneAsync(forest), nullptr);
}

TEST_F(SceneTest, TheLastLoadedSceneCannotBeUnloaded) {
    world.LoadSceneNow(1);
    LogCapture log;
    EXPECT_EQ(SceneManager::UnloadSceneAsync("Gameplay"), nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
    auto load = SceneManager::LoadSceneAsync("Forest");
    runner.StepFrames(1);
    // Two scenes are loaded at this point, so both requests are accepted. Carrying out the second
    // would leave none, so the rule is applied again then, and Forest stays.
    ASSERT_NE(SceneManager::UnloadSceneAsync("Gameplay"), nullptr);
    ASSERT_NE(SceneManager::UnloadSceneAsync("Forest"), nullptr);
    runner.StepFrames(1);
    EXPECT_EQ(LoadedNames(), Calls{"Forest"});
    // New objects need a scene to belong to, and there must still be one now that Gameplay is
    // gone.
    EXPECT_NE(GameObject::Create("Still works")->GetScene(), nullptr);
}

TEST_F(SceneTest, ASceneFileThatFailsLeavesNothingAndSaysWhy) {
    LogCapture log;
    size_t before = world.ObjectCount();
    auto op = SceneManager::LoadSceneAsync("Broken");
    runner.StepFrames(1);
    // Done means finished, not successful: the operation completes although the file was refused.
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(world.ObjectCount(), before);
    EXPECT_TRUE(Recorder::Take().empty());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_EQ(
        log.Lines()[0].text,
        "late_error.json: object 'Deep': component 'FieldProbe': field 'v3': expected a list of 3 numbers");
    // The scene itself is still there, loaded but empty. What the failure removes is the objects.
    Scene* broken = SceneManager::GetSceneByName("Broken");
    ASSERT_NE(broken, nullptr);
    EXPECT_TRUE(broken->RootObjects().empty());
}

TEST_F(SceneTest, ObjectsMadeWhileASceneIsBuiltBelongToIt) {
    world.LoadSceneNow(3);
    Scene* level = world.ActiveScene();
    EXPECT_EQ(level->Name(), "Level");
    auto op = SceneManager::LoadSceneAsync("Forest");
    // While Forest is being filled, objects made by its builder go to Forest, even though Level
    // remains the active scene.
    runner.StepFrames(1);
    Scene* forest = SceneManager::GetSceneByName("Forest");
    EXPECT_EQ(forest->RootObjects().front()->Name(), "InForest");
    EXPECT_EQ(world.ActiveScene(), level);
    // With the load over, new objects go to the active scene again.
    EXPECT_EQ(GameObject::Create("New")->GetScene(), level);
}

}  // namespace
