/*
 * Feeds oversized, too deeply nested and misdirected files to the scene and JSON readers and
 * expects a message each time. The fixture builds a temporary content folder with a real file just
 * outside it, so a refused "../outside.json" is refused for its path and not because it is
 * missing. Scene errors must start with the file's name, and a failed read must return no roots
 * and leave no objects beyond a cached template.
 */
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/JsonFile.h"
#include "engine/core/SceneFile.h"
#include "tests/engine/core/CoreTest.h"

using namespace Engine;

namespace {

std::string Nested(int depth, const std::string& open, const std::string& inner, const std::string& close) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    text += inner;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

// A chain of objects `levels` deep, the innermost one given as `inner`.
std::string Chain(int levels, const std::string& inner) {
    // Each link adds two levels of JSON nesting, its object and its children list, but only one
    // level of hierarchy.
    return Nested(levels, R"({"name": "Link", "children": [)", inner, "]}");
}

// Files written by a hostile tester into a content folder of their own.
class HostileFilesTest : public CoreTest {
protected:
    HostileFilesTest() {
        // Clears what an interrupted earlier run may have left.
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder / "templates");
        std::ofstream(_folder.parent_path() / "outside.json") << R"({"object": {"name": "Outside"}})";
        // The base constructor has already set the fixtures folder, so this has to come after it.
        ContentFolder::Set(_folder);
    }
    ~HostileFilesTest() override { std::filesystem::remove_all(_folder.parent_path()); }

    // The temporary stream closes at the end of the statement, so the text is on disk before
    // anything reads it. Streams create no folders, which is why the constructor makes templates.
    void Write(const std::string& name, const std::string& text) { std::ofstream(_folder / name) << text; }

private:
    std::filesystem::path _folder =
        std::filesystem::temp_directory_path() /
        ("qm-hostile-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())) /
        "content";
};

struct Hostile {
    const char* name;
    std::string text;
    std::vector<std::string> parts;  // what the message must name
};

TEST_F(HostileFilesTest, AreRefusedWithAMessageAndLeaveNothingBehind) {
    // 1e309 is beyond a double and fails in the parser, while 1e308 parses and is refused only by
    // the int field. The tall case stays below 256 JSON levels in each file, but 60 links plus the
    // template's 51 objects make 111 levels of hierarchy, over the limit of 100.
    const Hostile cases[] = {
        {"deep_children", R"({"objects": [)" + Chain(50000, "{}") + "]}", {"nested deeper than 256 levels"}},
        {"deep_name", R"({"objects": [{"name": )" + Nested(20000, "[", "1", "]") + "}]}", {"nested deeper"}},
        {"huge_number",
         R"({"objects": [{"name": "Probe", "position": [1e309, 0, 0]}]})",
         {"not valid JSON", "number overflow"}},
        {"huge_count",
         R"({"objects": [{"name": "Probe", "components": [{"type": "FieldProbe", "fields": {"count": 1e308}}]}]})",
         {"object 'Probe'", "count"}},
        {"folder_instance",
         R"({"objects": [{"name": "Odd", "instance": "templates"}]})",
         {"object 'Odd'", "instance", "templates: cannot be read: it is not a file"}},
        {"absolute_instance",
         R"({"objects": [{"name": "Odd", "instance": "/etc/passwd"}]})",
         {"object 'Odd'", "/etc/passwd", "relative to the content folder"}},
        {"escaping_instance",
         R"({"objects": [{"name": "Odd", "instance": "../outside.json"}]})",
         {"object 'Odd'", "stay inside the content folder"}},
        {"tall_hierarchy",
         R"({"objects": [)" + Chain(60, R"({"name": "Top", "instance": "templates/tall.json"})") + "]}",
         {"object 'Top'", "children nested deeper than 100 levels"}},
    };
    Write("templates/tall.json", R"({"object": )" + Chain(50, R"({"name": "Leaf"})") + "}");
    for (const Hostile& c : cases) {
        const std::string file = std::string(c.name) + ".json";
        Write(file, c.text);
        const size_t before = world.ObjectCount();
        std::vector<GameObject*> roots;
        const std::string error = SceneFile::Read(world, file, roots);
        EXPECT_TRUE(roots.empty()) << c.name;
        // rfind from position 0 can only match at the start, so this tests for a prefix.
        EXPECT_EQ(error.rfind(file, 0), 0u) << error;
        for (const std::string& part : c.parts) EXPECT_NE(error.find(part), std::string::npos) << error;
        // 51 is the template's 50 links and its leaf.
        EXPECT_LE(world.ObjectCount(), before + 51) << c.name;  // at most the tall template, kept for reuse
    }
}

TEST_F(HostileFilesTest, AFolderOrAPathOutsideIsNeverReadAsAFile) {
    nlohmann::json json;
    EXPECT_EQ(JsonFile::ReadContent("templates", json), "templates: cannot be read: it is not a file");
    EXPECT_NE(JsonFile::ReadContent("../outside.json", json).find("stay inside"), std::string::npos);
    EXPECT_NE(JsonFile::ReadContent("", json).find("empty path"), std::string::npos);
    // Inside is fine, also through a harmless detour.
    Write("ok.json", R"({"object": {}})");
    EXPECT_EQ(JsonFile::ReadContent("templates/../ok.json", json).find("stay inside"), std::string::npos);
}

TEST_F(HostileFilesTest, ParsingTurnsEveryJsonFailureIntoAMessage) {
    nlohmann::json json;
    EXPECT_EQ(JsonFile::Parse(Nested(JsonFile::MaxDepth, "[", "", "]"), json), "");
    // One level past the limit; the line above shows that the limit itself is still accepted.
    EXPECT_EQ(JsonFile::Parse(Nested(JsonFile::MaxDepth + 1, "[", "", "]"), json),
              "nested deeper than 256 levels");
    // Brackets inside texts are not nesting.
    EXPECT_EQ(JsonFile::Parse("[\"" + std::string(1000, '[') + "\\\"\"]", json), "");
    // The last one is half of a surrogate pair, which stands for no character.
    for (const char* bad : {"", "{", "[1,]", "1e400", "-1e309", "\"\\ud800\""}) {
        EXPECT_NE(JsonFile::Parse(bad, json).find("not valid JSON"), std::string::npos) << bad;
    }
    // Blanks alone would also fail as invalid JSON, so this message shows that the size is checked
    // first.
    EXPECT_NE(JsonFile::Parse(std::string(JsonFile::MaxBytes + 1, ' '), json).find("larger than 16 MiB"),
              std::string::npos);
}

}  // namespace
