/*
 * Checks how scene and template JSON becomes objects in a World, and what remains when it cannot.
 * Some tests load files through the world and inspect the result; a parameterised group calls
 * SceneFile::Read on faulty files and examines the returned message. The later tests point
 * ContentFolder at a temporary folder and rewrite files between loads, which pins down when a file
 * is read. Recorder's call list is shared state: Take returns what was noted so far and empties
 * it, so a check covers the calls since the previous Take.
 */
#include "engine/core/SceneFile.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/engine/core/CoreTest.h"
#include "tests/support/TempFolder.h"

using namespace Engine;

namespace {

class SceneFileTest : public CoreTest {
protected:
    // Looks at the scene's roots, not at their children, and gives the first match in root order.
    // Null means no root has that name.
    GameObject* Root(const Scene& scene, const std::string& name) {
        for (GameObject* o : scene.RootObjects()) {
            if (o->Name() == name) return o;
        }
        return nullptr;
    }
};

TEST_F(SceneFileTest, BuildsObjectsWithComponentsFieldsChildrenAndReferences) {
    world.SetBuildList({{"Level", {}, "level.json", nullptr}});
    Scene& scene = world.LoadSceneNow(0);
    ASSERT_EQ(scene.RootObjects().size(), 4u);

    GameObject* spawner = Root(scene, "Spawner");
    ASSERT_NE(spawner, nullptr);
    EXPECT_FALSE(spawner->IsTemplate());
    EXPECT_EQ(spawner->Layer(), 3);
    Transform& t = spawner->GetTransform();
    EXPECT_EQ(t.LocalPosition(), Vector3(1, 2, 3));
    // A quaternion and its negative describe the same rotation, so the dot product may be near 1
    // or -1. The absolute value accepts both.
    EXPECT_NEAR(std::abs(glm::dot(t.LocalRotation(), Math::Euler(0, 90, 0))), 1, 1e-5f);
    EXPECT_EQ(t.LocalScale(), Vector3(2));
    GameObject& muzzle = t.Find("Muzzle")->GetGameObject();
    // Muzzle's Recorder is loaded disabled, which is why the call list at the end has Muzzle.Awake
    // but no Muzzle.OnEnable.
    EXPECT_FALSE(muzzle.GetComponent<Recorder>()->Enabled());

    auto* probe = spawner->GetComponent<FieldProbe>();
    ASSERT_NE(probe, nullptr);
    GameObject* dormant = Root(scene, "Dormant");
    GameObject* boss = Root(scene, "Boss");
    EXPECT_EQ(probe->count, 4);
    EXPECT_EQ(probe->target.Get(), dormant);
    EXPECT_EQ(probe->recorder.Get(), muzzle.GetComponent<Recorder>());
    ASSERT_TRUE(probe->model);
    EXPECT_TRUE(probe->model->IsTemplate());
    std::string error;
    // This compares identity, not contents: the handle and the template library must lead to the
    // same object.
    EXPECT_EQ(probe->model.Get(), world.Templates().Get("templates/enemy.json", error));
    // The null at the end keeps its place; an empty reference is an element of the list, not
    // something the reader drops.
    EXPECT_EQ(probe->targets, (std::vector<Ref<GameObject>>{spawner, boss, nullptr}));

    EXPECT_FALSE(dormant->ActiveSelf());
    // Two components of one type on one object are kept apart. Dormant is inactive, so neither of
    // its Recorders adds to the call list below.
    EXPECT_EQ(dormant->GetComponents<Recorder>().size(), 2u);

    // The instance takes the template's values unless the file sets them.
    EXPECT_EQ(boss->GetTransform().LocalPosition(), Vector3(0, 0, 9));
    // Setting FieldProbe fields on an instance must change the component that came from the
    // template, not add a second one beside it.
    ASSERT_EQ(boss->GetComponents<FieldProbe>().size(), 1u);
    auto* bossProbe = boss->GetComponent<FieldProbe>();
    EXPECT_EQ(bossProbe->count, 99);
    EXPECT_EQ(bossProbe->label, "boss");
    // The reference must lead to the Gun below this Boss. One that still pointed at the template's
    // Gun would fail here.
    EXPECT_EQ(bossProbe->target.Get(), &boss->GetTransform().Find("Gun")->GetGameObject());
    EXPECT_NE(boss->GetComponent<Recorder>(), nullptr);
    GameObject* plain = Root(scene, "Enemy");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetTransform().LocalPosition(), Vector3(0, 0, 5));
    EXPECT_EQ(plain->GetComponent<FieldProbe>()->label, "grunt");

    // Gun appears twice because Boss and the plain Enemy each have their own. Enemy itself is
    // absent since it carries no Recorder, unlike Boss.
    EXPECT_EQ(Recorder::Take(), (Calls{"Muzzle.Awake", "Boss.Awake", "Boss.OnEnable", "Gun.Awake",
                                       "Gun.OnEnable", "Gun.Awake", "Gun.OnEnable"}));
}

// One faulty file with the fragments its message must hold. Each fragment is searched for
// separately, so their order and the text between them are not checked.
struct FileError {
    const char* file;
    std::vector<std::string> parts;  // what the message must name
};

class SceneFileErrorTest : public CoreTest, public ::testing::WithParamInterface<FileError> {};

TEST_P(SceneFileErrorTest, IsRejectedWholeWithAMessageNamingFileObjectAndField) {
    const FileError& c = GetParam();
    // Counted before the read, so that any object built ahead of the fault and not removed again
    // shows up as a difference.
    size_t before = world.ObjectCount();
    std::vector<GameObject*> roots;
    std::string error = SceneFile::Read(world, c.file, roots);
    EXPECT_TRUE(roots.empty());
    // With a start position of 0, rfind can match only at the very beginning, so the message has
    // to open with the file name.
    EXPECT_EQ(error.rfind(c.file, 0), 0u) << error;
    for (const std::string& part : c.parts) EXPECT_NE(error.find(part), std::string::npos) << error;
    EXPECT_EQ(world.ObjectCount(), before);
    // No Awake may have run: components must not come to life until the whole file has proved
    // good.
    EXPECT_TRUE(Recorder::Take().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, SceneFileErrorTest,
    ::testing::Values(
        FileError{"bad_json.json", {"not valid JSON"}}, FileError{"nowhere.json", {"cannot be read"}},
        FileError{"unknown_type.json", {"object 'Odd'", "component 'NoSuchThing'", "unknown type"}},
        FileError{"unknown_field.json",
                  {"object 'Probe'", "component 'FieldProbe'", "field 'speeed'", "unknown field"}},
        FileError{"wrong_value.json", {"object 'Probe'", "field 'count'", "expected a number"}},
        FileError{"bad_ref.json", {"object 'Probe'", "field 'target'", "no object with id 7"}},
        FileError{"bad_enum.json", {"object 'Probe'", "field 'element'", "out of range"}},
        FileError{"copied_field.json", {"object 'Probe'", "field 'mesh'", "unknown field"}},
        FileError{"missing_template.json",
                  {"object 'Ghost'", "instance", "templates/nowhere.json", "cannot be read"}},
        FileError{"self_include.json", {"object 'Looped'", "templates/loop.json", "instance of itself"}},
        FileError{"bad_name.json", {"name", "expected a text"}},
        FileError{"bad_instance.json", {"object 'Odd'", "instance", "expected a template path"}},
        FileError{"late_error.json", {"object 'Deep'", "field 'v3'", "expected a list of 3 numbers"}}),
    [](const auto& info) {
        // GoogleTest does not accept a dot in a parameter name and advises against underscores, so
        // bad_json.json becomes badjson. Names must still differ after this step: a file called
        // badjson.json would clash with it.
        std::string name = info.param.file;
        name = name.substr(0, name.find('.'));
        std::erase(name, '_');
        return name;
    });

TEST_F(SceneFileTest, TemplatesAreReadOnceAndMustHaveOneRoot) {
    std::string error;
    GameObject* enemy = world.Templates().Get("templates/enemy.json", error);
    ASSERT_NE(enemy, nullptr) << error;
    EXPECT_TRUE(enemy->IsTemplate());
    EXPECT_EQ(world.Templates().Get("templates/enemy.json", error), enemy);
    // Counted after enemy.json is loaded, because the objects of a loaded template stay in the
    // world and would otherwise look like leftovers of pair.json.
    size_t count = world.ObjectCount();
    EXPECT_EQ(world.Templates().Get("templates/pair.json", error), nullptr);
    EXPECT_NE(error.find("exactly one root"), std::string::npos) << error;
    EXPECT_EQ(world.ObjectCount(), count);
    EXPECT_TRUE(Recorder::Take().empty());
}

// A handle to a template waits for its file: the scene loads before the file exists, and the first
// read (the handle's, or the library's) builds the template into the object the handles hold.
TEST_F(SceneFileTest, ATemplateNamedByAHandleIsReadWhenFirstUsed) {
    TempFolder folder;
    ContentFolder::Set(folder.Path());
    const auto write = [&](const std::string& file, const std::string& text) {
        // An output stream does not create missing folders, so the parent is made first. For
        // room.json that is the temporary folder itself, and the call changes nothing.
        std::filesystem::create_directories((folder.Path() / file).parent_path());
        // The stream is a temporary that closes at the end of this statement, so the text is
        // complete on disk before anything reads it.
        std::ofstream(folder.Path() / file) << text;
    };
    // The list names templates in both accepted forms, an object with a template key and a bare
    // path. Neither file exists yet and the scene must load all the same.
    write("room.json", R"({"objects": [{"name": "Holder", "components": [{"type": "FieldProbe", "fields": {
        "model": {"template": "templates/enemy.json"},
        "targets": [{"template": "templates/enemy.json"}, "templates/boss.json"]}}]}]})");
    world.SetBuildList({{"Room", {}, "room.json", nullptr}});
    const std::vector<GameObject*>& roots = world.LoadSceneNow(0).RootObjects();
    ASSERT_EQ(roots.size(), 1u);
    auto* probe = roots.front()->GetComponent<FieldProbe>();

    write("templates/enemy.json", R"({"object": {"id": 1, "name": "Enemy", "components": [
        {"type": "FieldProbe", "fields": {"count": 1, "target": {"ref": 2}}}],
        "children": [{"id": 2, "name": "Gun"}]}})");
    // Boss sets only its name and count, so its Gun and the reference to it come from enemy.json.
    write("templates/boss.json", R"({"object": {"instance": "templates/enemy.json", "name": "Boss",
        "components": [{"type": "FieldProbe", "fields": {"count": 7}}]}})");
    std::string error;
    // For Enemy the library reads first and the handles follow; for Boss below, the handle reads
    // first and the library follows. Either order must end at one shared object.
    GameObject* enemy = world.Templates().Get("templates/enemy.json", error);
    ASSERT_NE(enemy, nullptr) << error;
    EXPECT_EQ(probe->model.Get(), enemy);
    EXPECT_EQ(probe->targets[0].Get(), enemy);
    ASSERT_EQ(probe->targets.size(), 2u);
    GameObject* boss = probe->targets[1].Get();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(world.Templates().Get("templates/boss.json", error), boss);

    // The same checks run on both templates: Boss must hold its own 7 where Enemy has 1, and each
    // target must be the Gun in its own hierarchy.
    const std::pair<GameObject*, std::pair<const char*, int>> expected[] = {{enemy, {"Enemy", 1}},
                                                                            {boss, {"Boss", 7}}};
    for (const auto& [object, named] : expected) {
        SCOPED_TRACE(named.first);
        EXPECT_TRUE(object->IsTemplate());
        EXPECT_EQ(object->Name(), named.first);
        auto* own = object->GetComponent<FieldProbe>();
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->count, named.second);
        Transform* gun = object->GetTransform().Find("Gun");
        ASSERT_NE(gun, nullptr);
        EXPECT_EQ(own->target.Get(), &gun->GetGameObject());
    }
    GameObject* copy = Instantiate(boss);
    EXPECT_EQ(copy->GetComponent<FieldProbe>()->count, 7);
}

// A file that fails when a handle first reads it is reported once, with the message a read of the
// template gives, and leaves nothing behind: the handles read as null.
TEST_F(SceneFileTest, ATemplateThatFailsWhenFirstUsedIsReportedAndReadsAsNull) {
    TempFolder folder;
    ContentFolder::Set(folder.Path());
    std::filesystem::create_directories(folder.Path() / "templates");
    std::ofstream(folder.Path() / "room.json")
        << R"({"objects": [{"name": "Holder", "components": [{"type": "FieldProbe", "fields": {
               "model": {"template": "templates/broken.json"},
               "targets": [{"template": "templates/broken.json"}, {"template": "../outside.json"}]}}]}]})";
    // The text is valid JSON, but layer 99 is refused, so the failure comes from building the
    // template rather than from parsing.
    std::ofstream(folder.Path() / "templates/broken.json")
        << R"({"object": {"name": "Broken", "layer": 99}})";
    world.SetBuildList({{"Room", {}, "room.json", nullptr}});
    {
        // A path that leaves the content folder is refused as the scene loads, as before.
        LogCapture log;
        EXPECT_TRUE(world.LoadSceneNow(0).RootObjects().empty());
        EXPECT_TRUE(
            log.Contains("room.json: object 'Holder': component 'FieldProbe': field 'targets': item 1: "
                         "../outside.json: the path must stay inside the content folder"));
    }
    // Opening the stream again replaces the old text. Without the path that leaves the folder the
    // scene loads, although broken.json can never be built.
    std::ofstream(folder.Path() / "room.json")
        << R"({"objects": [{"name": "Holder", "components": [{"type": "FieldProbe", "fields": {
               "model": {"template": "templates/broken.json"},
               "targets": [{"template": "templates/broken.json"}]}}]}]})";
    const std::vector<GameObject*>& roots = world.LoadSceneNow(0).RootObjects();
    ASSERT_EQ(roots.size(), 1u);
    auto* probe = roots.front()->GetComponent<FieldProbe>();
    // This count includes the object that stands in for broken.json until a handle first reads it.
    const size_t waiting = world.ObjectCount();

    LogCapture log;
    // The first read fails and logs. The second handle, and the repeated read of the first, must
    // give null without logging again.
    EXPECT_EQ(probe->model.Get(), nullptr);
    EXPECT_EQ(probe->targets[0].Get(), nullptr);
    EXPECT_EQ(probe->model.Get(), nullptr);
    std::string error;
    EXPECT_EQ(world.Templates().Get("templates/broken.json", error), nullptr);
    EXPECT_NE(error.find("templates/broken.json: object 'Broken': layer"), std::string::npos) << error;
    // The library hands its message back through error. The log holds one line with the same text,
    // from the first read by a handle.
    EXPECT_EQ(log.Texts(), std::vector<std::string>{error});
    // Both handles name the same file and share one waiting object, so the failure takes away one
    // object, not two.
    EXPECT_EQ(world.ObjectCount(), waiting - 1);
}

// A scene is loaded again on every visit from the parse the world kept, unless its file has changed.
TEST_F(SceneFileTest, ASceneLoadedAgainReadsItsFileAsItIsNow) {
    TempFolder folder;
    ContentFolder::Set(folder.Path());
    world.SetBuildList({{"Room", {}, "room.json", nullptr}});
    const auto write = [&](const std::string& text) { std::ofstream(folder.Path() / "room.json") << text; };
    // Each call loads the scene anew. It gives -1 when the load does not end with exactly one
    // root, a value that none of the written files uses as a count.
    const auto probeCount = [&] {
        const std::vector<GameObject*>& roots = world.LoadSceneNow(0).RootObjects();
        return roots.size() == 1 ? roots.front()->GetComponent<FieldProbe>()->count : -1;
    };
    // The texts for 1, 2 and 3 have the same length, so a changed file cannot be recognised by its
    // size alone.
    const auto probeWith = [](int count) {
        return R"({"objects": [{"name": "Probe", "components": [{"type": "FieldProbe", "fields": {"count": )" +
               std::to_string(count) + "}}]}]}";
    };

    write(probeWith(1));
    EXPECT_EQ(probeCount(), 1);
    EXPECT_EQ(probeCount(), 1);
    write(probeWith(2));
    EXPECT_EQ(probeCount(), 2);

    // A broken edit is refused as a first read would refuse it; the mended file loads again.
    write(R"({"objects": [{"name": )");
    LogCapture log;
    EXPECT_TRUE(world.LoadSceneNow(0).RootObjects().empty());
    std::vector<GameObject*> roots;
    // A direct read returns its message without logging it, so the single captured line comes from
    // the scene load, and the two texts must agree.
    const std::string fresh = SceneFile::Read(world, "room.json", roots);
    EXPECT_NE(fresh.find("not valid JSON"), std::string::npos) << fresh;
    EXPECT_EQ(log.Texts(), std::vector<std::string>{fresh});
    // The failed load must not stick: once the file is good again, its new value has to come
    // through.
    write(probeWith(3));
    EXPECT_EQ(probeCount(), 3);
}

}  // namespace
