/*
 * Checks how component fields are read from JSON, how bad values are refused, and how copies take
 * fields over. Set finds a field's description by name and runs its reader on the probe, with
 * TableResolver turning {"ref": id} into an object. An empty string means success; anything else
 * is the error text. The parameterised tests run one bad value each against a fresh probe.
 */
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "tests/engine/core/CoreTest.h"

using namespace Engine;
using Json = nlohmann::json;

namespace {

// Resolves {"ref": id} against a fixed table, as a file reader does.
class TableResolver : public RefResolver {
public:
    std::map<long long, GameObject*> ids;
    GameObject* ResolveObject(const FieldNode& node, std::string& error) override {
        // The raw pointer is valid as Json only because Set builds its nodes from a Json value.
        const Json& j = *static_cast<const Json*>(node.Raw());
        // The key is looked for first, since operator[] on a const Json must not be given a
        // missing key. All failures share the end iterator and so the same error.
        auto it = j.is_object() && j.contains("ref") ? ids.find(j["ref"].get<long long>()) : ids.end();
        if (it != ids.end()) return it->second;
        error = "no such object";
        return nullptr;
    }
};

class FieldTest : public CoreTest {
protected:
    // Sets one field of `probe` from JSON text; the error, empty on success.
    std::string Set(const std::string& field, const std::string& json) {
        // The node only points at this value, so it has to stay alive until the read is done. The
        // text must be valid JSON, or parse throws.
        Json value = Json::parse(json);
        for (const FieldInfo& f : ComponentRegistry::TypeOf<FieldProbe>().fields) {
            // Members registered with Copied have no reader.
            if (f.name == field) return f.read ? f.read(FieldNode(&value), probe, resolver) : "not readable";
        }
        return "no such field";
    }

    GameObject* target = GameObject::Create("Target");
    // Members are initialised in the order of declaration, so target must stay above this line.
    Recorder* targetRecorder = target->AddComponent<Recorder>();
    FieldProbe* probe = GameObject::Create("Probe")->AddComponent<FieldProbe>();
    TableResolver resolver;
};

TEST_F(FieldTest, EveryKindReadsFromItsFileForm) {
    resolver.ids = {{1, target}, {2, &probe->GetGameObject()}};
    EXPECT_EQ(Set("flag", "true"), "");
    EXPECT_EQ(Set("count", "-12"), "");
    EXPECT_EQ(Set("speed", "2.5"), "");
    EXPECT_EQ(Set("precise", "3"), "");
    EXPECT_EQ(Set("label", "\"hello\""), "");
    EXPECT_EQ(Set("v2", "[1, 2]"), "");
    EXPECT_EQ(Set("v3", "[1, 2, 3]"), "");
    EXPECT_EQ(Set("v4", "[1, 2, 3, 4]"), "");
    // Rotations are written as Euler angles in degrees, here 90 about y.
    EXPECT_EQ(Set("turn", "[0, 90, 0]"), "");
    EXPECT_EQ(Set("tint", "\"#ff8000\""), "");
    EXPECT_EQ(Set("element", "\"Water\""), "");
    EXPECT_EQ(Set("target", "{\"ref\": 1}"), "");
    // The reference names an object; the field then takes that object's Recorder.
    EXPECT_EQ(Set("recorder", "{\"ref\": 1}"), "");
    // The null in the middle must keep its place as an empty reference, not shorten the list.
    EXPECT_EQ(Set("targets", "[{\"ref\": 2}, null, {\"ref\": 1}]"), "");
    EXPECT_EQ(
        Set("rows", R"([{"level": 3, "label": "third", "weights": [0.5, 1], "spawn": {"ref": 1}}, {}])"), "");
    EXPECT_EQ(Set("numbers", "[4, 5]"), "");

    EXPECT_TRUE(probe->flag);
    EXPECT_EQ(probe->count, -12);
    EXPECT_FLOAT_EQ(probe->speed, 2.5f);
    EXPECT_DOUBLE_EQ(probe->precise, 3);
    EXPECT_EQ(probe->label, "hello");
    EXPECT_EQ(probe->v2, Vector2(1, 2));
    EXPECT_EQ(probe->v3, Vector3(1, 2, 3));
    EXPECT_EQ(probe->v4, Vector4(1, 2, 3, 4));
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(std::abs(glm::dot(probe->turn, Math::Euler(0, 90, 0))), 1, 1e-6f);
    // Hex 80 is 128, hence 128 / 255 for green. Alpha is not given and becomes 1.
    EXPECT_EQ(probe->tint, Color(1, 128 / 255.0f, 0, 1));
    EXPECT_EQ(probe->element, Element::Water);
    EXPECT_EQ(probe->target.Get(), target);
    EXPECT_EQ(probe->recorder.Get(), targetRecorder);
    EXPECT_EQ(probe->targets, (std::vector<Ref<GameObject>>{&probe->GetGameObject(), nullptr, target}));
    ASSERT_EQ(probe->rows.size(), 2u);
    EXPECT_EQ(probe->rows[0].level, 3);
    EXPECT_EQ(probe->rows[0].label, "third");
    EXPECT_EQ(probe->rows[0].weights, (std::vector<float>{0.5f, 1}));
    EXPECT_EQ(probe->rows[0].spawn.Get(), target);
    EXPECT_EQ(probe->rows[1].level, 0);
    EXPECT_EQ(probe->numbers, (std::vector<int>{4, 5}));

    EXPECT_EQ(Set("element", "2"), "");
    EXPECT_EQ(probe->element, Element::Earth);
    EXPECT_EQ(Set("tint", "[0, 0.5, 1]"), "");
    EXPECT_EQ(probe->tint, Color(0, 0.5f, 1, 1));
    // TableResolver would refuse a null, so the empty error shows that the reader clears the field
    // without asking it.
    EXPECT_EQ(Set("target", "null"), "");
    EXPECT_FALSE(probe->target);
}

struct BadValue {
    const char* field;
    const char* json;
    // The whole message, compared for equality.
    const char* error;
};

// Adds only the parameter interface, because FieldTest already brings in ::testing::Test and
// TestWithParam would add it a second time.
class FieldErrorTest : public FieldTest, public ::testing::WithParamInterface<BadValue> {};

TEST_P(FieldErrorTest, AValueThatDoesNotFitIsRefusedAndLeavesTheField) {
    const BadValue& c = GetParam();
    // Id 2 is the probe's own object, which has no Recorder, and id 9 is absent, so the two
    // reference errors can be told apart.
    resolver.ids = {{2, &probe->GetGameObject()}};
    // A fresh probe supplies the default values to compare with.
    FieldProbe before;
    EXPECT_EQ(Set(c.field, c.json), c.error);
    EXPECT_EQ(probe->count, before.count);
    EXPECT_EQ(probe->element, before.element);
    EXPECT_TRUE(probe->rows.empty());
    EXPECT_TRUE(probe->targets.empty());
    EXPECT_FALSE(probe->recorder);
}

// Errors inside lists name the item, counted from 0, and then the field within it. In the targets
// case item 0 is good and item 1 is not, and the list must still stay empty. "#-10000" has the
// right length but holds a sign, which a lenient number parser would let through.
INSTANTIATE_TEST_SUITE_P(
    Values, FieldErrorTest,
    ::testing::Values(
        BadValue{"flag", "1", "expected true or false"}, BadValue{"count", "1.5", "expected a whole number"},
        BadValue{"count", "\"4\"", "expected a number"}, BadValue{"speed", "[]", "expected a number"},
        BadValue{"label", "4", "expected a text"}, BadValue{"v3", "[1, 2]", "expected a list of 3 numbers"},
        BadValue{"v3", "[1, 2, \"x\"]", "expected a list of 3 numbers"},
        BadValue{"tint", "\"#ff80\"", "expected a colour like \"#ff8800\""},
        BadValue{"tint", "\"#gg0000\"", "expected a colour like \"#ff8800\""},
        BadValue{"tint", "\"#-10000\"", "expected a colour like \"#ff8800\""},
        BadValue{"element", "\"Air\"", "unknown value \"Air\""},
        BadValue{"element", "3", "value 3 is out of range"},
        BadValue{"element", "-1", "value -1 is out of range"},
        BadValue{"element", "true", "expected a name or a whole number"},
        BadValue{"recorder", "{\"ref\": 2}", "object 'Probe' has no component of the field's type"},
        BadValue{"recorder", "{\"ref\": 9}", "no such object"},
        BadValue{"targets", "[{\"ref\": 2}, {\"ref\": 9}]", "item 1: no such object"},
        BadValue{"rows", "[{\"level\": \"x\"}]", "item 0: field 'level': expected a number"},
        BadValue{"rows", "[{\"depth\": 1}]", "item 0: unknown field 'depth'"},
        BadValue{"rows", "{}", "expected a list"}, BadValue{"mesh", "1", "not readable"}));

// Values are compared exactly, because a copy takes them as they are and not through the file
// form, where angles or colours could be rounded. An equal mesh pointer means that the copy shares
// the int.
TEST_F(FieldTest, CopiedFieldsAreTakenOverByCopiesAsTheyAre) {
    GameObject* model = world.CreateTemplate("Model");
    auto* p = model->AddComponent<FieldProbe>();
    p->mesh = std::make_shared<int>(7);
    p->turn = Math::Euler(10, 20, 30);
    p->tint = Color(0.1f, 0.2f, 0.3f, 0.4f);
    p->v4 = Vector4(1, 2, 3, 4);
    p->numbers = {1, 2, 3};
    GameObject* copy = Instantiate(model);
    auto* c = copy->GetComponent<FieldProbe>();
    EXPECT_EQ(c->mesh, p->mesh);
    EXPECT_EQ(c->turn, p->turn);
    EXPECT_EQ(c->tint, p->tint);
    EXPECT_EQ(c->v4, p->v4);
    EXPECT_EQ(c->numbers, p->numbers);
    EXPECT_EQ(ComponentRegistry::Find("FieldProbe"), &ComponentRegistry::TypeOf<FieldProbe>());
    EXPECT_EQ(ComponentRegistry::TypeOf<FieldProbe>().name, "FieldProbe");
}

}  // namespace
