/*
 * Edits a component's fields through InspectorModel with a scripted editor in place of the real
 * widgets. Probe describes one field of each kind; the model walks that description and calls the
 * matching method of the editor, which writes a fixed value and reports a change. The tests then
 * read the component itself, or the labels the editor collected. The last two tests cover pausing
 * the world's clock and an inspector in a world with nothing to draw on.
 */
#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/inspector/Inspector.h"
#include "engine/inspector/InspectorModel.h"

using namespace Engine;

namespace {

// The gap between 0 and 3 makes a value differ from its place in the list, so storing the index 1
// for Angry would be caught.
enum class Mood { Calm = 0, Angry = 3 };
// The parameter has no name, as only its type matters: it picks the overload for this enum.
inline EnumNames DescribeEnum(Mood) {
    return {{"Calm", 0}, {"Angry", 3}};
}

// One field of every kind the inspector edits.
class Probe : public Component {
public:
    // Each start value differs from what EnteringEditor writes, so an edit that did nothing cannot
    // pass.
    float speed = 1;
    int32_t count = 2;
    uint8_t small = 3;
    bool on = false;
    Mood mood = Mood::Calm;
    Color tint = Color::White();
    Vector3 offset{0};
    Quaternion turn{1, 0, 0, 0};
    std::string label = "a";
    Ref<GameObject> target;
    std::vector<float> weights{1, 2};

    // The order here is the order in which the inspector shows the fields, which a test below
    // compares.
    static void Describe(FieldBuilder<Probe>& f) {
        f.Field("speed", &Probe::speed)
            .Field("count", &Probe::count)
            .Field("small", &Probe::small)
            .Field("on", &Probe::on)
            .Field("mood", &Probe::mood)
            .Field("tint", &Probe::tint)
            .Field("offset", &Probe::offset)
            .Field("turn", &Probe::turn)
            .Field("label", &Probe::label)
            .Field("target", &Probe::target)
            .Field("weights", &Probe::weights);
    }
};

// Enters the same new value into every widget of its kind, as a user would.
class EnteringEditor final : public FieldEditor {
public:
    double number = 2.5;
    // Above 255 on purpose, so that it fits the int32_t field but not the uint8_t one.
    long long integer = 300;
    std::string text = "b";
    std::string reference = "Goal";
    // The labels in the order the model asked for them, group titles included.
    std::vector<std::string> seen;

    bool Bool(const std::string& l, bool& v) override { return Enter(l, v, true); }
    bool Integer(const std::string& l, long long& v) override { return Enter(l, v, integer); }
    bool Number(const std::string& l, double& v) override { return Enter(l, v, number); }
    bool Text(const std::string& l, std::string& v) override { return Enter(l, v, text); }
    bool Floats(const std::string& l, float* v, int count) override {
        seen.push_back(l);
        // Writes 90 into each component. For a position that is a plain number, for a rotation it
        // is an angle in degrees.
        for (int i = 0; i < count; ++i) v[i] = 90;
        return true;
    }
    bool Colour(const std::string& l, Color& v) override { return Enter(l, v, Color(1, 0, 0, 1)); }
    bool Enum(const std::string& l, int& v, const EnumNames& names) override {
        // Picks the last name's value, which is 3 for Mood.
        return Enter(l, v, names.back().second);
    }
    bool Reference(const std::string& l, std::string& v) override { return Enter(l, v, reference); }
    bool BeginGroup(const std::string& l) override {
        seen.push_back(l);
        // Reports the group as open, so the model goes on to the elements inside it.
        return true;
    }
    void EndGroup() override {}
    void Shown(const std::string& l, const std::string&) override { seen.push_back(l); }

private:
    // Shared by the single-value widgets: notes the label, converts the entered value to the
    // field's widget type and returns true, which tells the model that the user changed it.
    template <class T, class U>
    bool Enter(const std::string& label, T& value, const U& entered) {
        seen.push_back(label);
        value = entered;
        return true;
    }
};

class InspectorModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The registered name is what TypeName returns for the component. The world is a member,
        // so it already exists when the objects are created here.
        ComponentRegistry::Register<Probe>("Probe");
        probe = GameObject::Create("Holder")->AddComponent<Probe>();
        goal = GameObject::Create("Goal");
    }
    World world;
    Probe* probe = nullptr;
    GameObject* goal = nullptr;
};

}  // namespace

TEST_F(InspectorModelTest, EditingAFieldThroughTheModelChangesTheComponent) {
    struct Case {
        const char* field;
        std::function<bool(const Probe&)> changed;
    };
    // Each check looks at the component, not the editor. The rotation is compared by the absolute
    // dot product, because q and -q are the same rotation; a value near 1 means they match.
    const Case cases[] = {
        {"speed", [](const Probe& p) { return p.speed == 2.5f; }},
        {"count", [](const Probe& p) { return p.count == 300; }},
        // A whole number is kept within its type's range.
        {"small", [](const Probe& p) { return p.small == 255; }},
        {"on", [](const Probe& p) { return p.on; }},
        {"mood", [](const Probe& p) { return p.mood == Mood::Angry; }},
        {"tint", [](const Probe& p) { return p.tint == Color(1, 0, 0, 1); }},
        {"offset", [](const Probe& p) { return p.offset == Vector3(90); }},
        // Rotations are edited as Euler angles in degrees.
        {"turn",
         [](const Probe& p) { return std::abs(glm::dot(p.turn, Math::Euler(Vector3(90)))) > 0.9999f; }},
        {"label", [](const Probe& p) { return p.label == "b"; }},
        {"target", [this](const Probe& p) { return p.target.Get() == goal; }},
        {"weights",
         [](const Probe& p) {
             // The list is edited element by element, so the number 2.5 replaces both 1 and 2
             // while the length stays the same.
             return p.weights == std::vector<float>{2.5f, 2.5f};
         }},
    };
    for (const Case& c : cases) {
        // A fresh editor for each field, so no labels carry over from the case before.
        EnteringEditor editor;
        EXPECT_TRUE(InspectorModel::EditField(*probe, c.field, editor)) << c.field;
        EXPECT_TRUE(c.changed(*probe)) << c.field;
    }
    EnteringEditor editor;
    EXPECT_FALSE(InspectorModel::EditField(*probe, "no such field", editor));
    // An unknown name is turned down before the editor is called at all.
    EXPECT_TRUE(editor.seen.empty());
    EXPECT_EQ(InspectorModel::TypeName(*probe), "Probe");
}

TEST_F(InspectorModelTest, AReferenceTakesOnlyANameThatALiveObjectHasAndAnEmptyNameClearsIt) {
    probe->target = goal;
    EnteringEditor unknown;
    unknown.reference = "Nobody";
    // The editor reports a change, but the model finds no object called Nobody, so it returns
    // false and keeps the old target.
    EXPECT_FALSE(InspectorModel::EditField(*probe, "target", unknown));
    EXPECT_EQ(probe->target.Get(), goal);
    EnteringEditor cleared;
    cleared.reference = "";
    EXPECT_TRUE(InspectorModel::EditField(*probe, "target", cleared));
    EXPECT_FALSE(probe->target);
}

TEST_F(InspectorModelTest, EveryFieldIsShownInItsOrder) {
    EnteringEditor editor;
    InspectorModel::EditComponent(*probe, editor);
    // Eleven fields give thirteen labels: the list shows as a group titled with its length,
    // followed by its elements under their indices.
    const std::vector<std::string> expected{"speed",       "count",  "small", "on",    "mood",
                                            "tint",        "offset", "turn",  "label", "target",
                                            "weights (2)", "0",      "1"};
    EXPECT_EQ(editor.seen, expected);
}

TEST_F(InspectorModelTest, PauseStopsTimeAndResumingPutsBackTheScale) {
    InspectorModel model(world);
    model.SetTimeScale(0.5f);
    model.SetPaused(true);
    EXPECT_EQ(world.GetClock().timeScale, 0);
    // With the clock's scale at 0, a step of 0.1 s adds 0.1 * 0 = 0 to the time.
    world.Step(0.1f);
    EXPECT_EQ(world.GetClock().time, 0);
    model.SetPaused(false);
    // The model remembers the scale from before the pause and does not fall back to 1.
    EXPECT_EQ(model.TimeScale(), 0.5f);
    // A negative scale is raised to 0, so time cannot run backwards.
    model.SetTimeScale(-3);
    EXPECT_EQ(model.TimeScale(), 0);
}

TEST_F(InspectorModelTest, WithoutADrawingSurfaceTheInspectorNeverShows) {
    Inspector& inspector = world.GetSystem<Inspector>();
    EXPECT_FALSE(inspector.IsReady());
    // Asking to show it is ignored without an error when the inspector is not ready, and no frame
    // timings are gathered.
    inspector.SetShown(true);
    EXPECT_FALSE(inspector.IsShown());
    world.Step(0.1f);
    EXPECT_TRUE(world.LastFrameTimes().empty());
}
