/*
 * Supplies a component with a wide range of field types for tests of file reading and copying.
 * Describe ties each member to the name that files use for it; Row does the same for records
 * nested in a list. Awake notes the count it finds, so a test can tell whether fields were filled
 * in before it ran.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "tests/engine/core/Recorder.h"

enum class Element { Fire, Water, Earth };
// The unnamed parameter only selects the overload by its type. The numbers must match the
// enumerators, since a field accepts either form: "Water" or 1.
inline Engine::EnumNames DescribeEnum(Element) {
    return {{"Fire", 0}, {"Water", 1}, {"Earth", 2}};
}

// A nested record, as level tables hold.
struct Row {
    int level = 0;
    std::string label;
    std::vector<float> weights;
    Engine::Ref<Engine::GameObject> spawn;
    // A key not listed here is refused as an unknown field, and one missing from the file leaves
    // the member's default.
    static void Describe(Engine::FieldBuilder<Row>& f) {
        f.Field("level", &Row::level)
            .Field("label", &Row::label)
            .Field("weights", &Row::weights)
            .Field("spawn", &Row::spawn);
    }
};

// A component with a field of every kind that files and copies handle.
class FieldProbe : public Engine::Component {
public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    double precise = 0;
    std::string label;
    Engine::Vector2 v2{0};
    Engine::Vector3 v3{0};
    Engine::Vector4 v4{0};
    // In glm's constructor w comes first, so this is the identity rotation.
    Engine::Quaternion turn{1, 0, 0, 0};
    Engine::Color tint;
    Element element = Element::Fire;
    Engine::Ref<Engine::GameObject> target;
    Engine::Ref<Recorder> recorder;
    Engine::Ref<Engine::GameObject> model;
    std::vector<Engine::Ref<Engine::GameObject>> targets;
    std::vector<Row> rows;
    std::vector<int> numbers;
    std::shared_ptr<int> mesh;  // made in code; copies share it, files cannot set it
    // Stays -1 until Awake has run.
    int countAtAwake = -1;

    void Awake() override { countAtAwake = count; }

    // Field gives a member a reader for files; Copied gives none, so mesh is only carried over by
    // copies.
    static void Describe(Engine::FieldBuilder<FieldProbe>& f) {
        f.Field("flag", &FieldProbe::flag)
            .Field("count", &FieldProbe::count)
            .Field("speed", &FieldProbe::speed)
            .Field("precise", &FieldProbe::precise)
            .Field("label", &FieldProbe::label)
            .Field("v2", &FieldProbe::v2)
            .Field("v3", &FieldProbe::v3)
            .Field("v4", &FieldProbe::v4)
            .Field("turn", &FieldProbe::turn)
            .Field("tint", &FieldProbe::tint)
            .Field("element", &FieldProbe::element)
            .Field("target", &FieldProbe::target)
            .Field("recorder", &FieldProbe::recorder)
            .Field("model", &FieldProbe::model)
            .Field("targets", &FieldProbe::targets)
            .Field("rows", &FieldProbe::rows)
            .Field("numbers", &FieldProbe::numbers)
            .Copied("mesh", &FieldProbe::mesh);
    }
};
