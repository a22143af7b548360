#include "engine/core/JsonFile.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

using namespace Engine;

namespace {

// What the JSON library makes of the text itself: the value, or the message of its failure.
std::string Plainly(const std::string& text) {
    try {
        return nlohmann::json::parse(text).dump();
    } catch (const nlohmann::json::exception& e) {
        return std::string("not valid JSON: ") + e.what();
    }
}

std::string Parsed(const std::string& text) {
    nlohmann::json value;
    const std::string error = JsonFile::Parse(text, value);
    return error.empty() ? value.dump() : error;
}

// The parse reads past white space on its own terms; a file means what the JSON library reads in it,
// to the line and column of a failure.
TEST(JsonFileTest, ParsingGivesTheValueOrTheFailureOfTheTextAsWritten) {
    const char* valid[] = {
        "{\n \"objects\": [\n  {\n   \"name\": \"Game\",\n   \"position\": [ 1 , -2.5e1 , 3 ]\n  }\n ]\n}\n",
        " \t\r\n[ true , false , null , \"\" ] \n",
        // Texts keep every byte: white space, brackets, escaped quotes and backslashes.
        R"({"a b" : " [ { x } ] ", "q": "say \"hi\" : ", "slash": "\\", "after": [ "\\\"" ] })",
        "\xEF\xBB\xBF {\"bom\": 1}",
    };
    for (const char* text : valid) {
        EXPECT_EQ(Parsed(text), Plainly(text)) << text;
        EXPECT_EQ(Parsed(text).find("not valid"), std::string::npos) << text;
    }
    // White space that keeps two tokens apart, or that stands before a byte order mark, matters.
    const char* invalid[] = {
        "[1 2]",
        "[1 .5]",
        "[- 1]",
        "[tr ue]",
        "{\"a\": 1 \"b\": 2}",
        "\"a\" \"b\"",
        " \xEF\xBB\xBF{}",
        "{\n  \"a\": 1,\n  \"b\": ]\n}",
        "[\"open",
        "",
    };
    for (const char* text : invalid) {
        EXPECT_EQ(Parsed(text), Plainly(text)) << text;
        EXPECT_EQ(Parsed(text).rfind("not valid JSON: ", 0), 0u) << text;
    }
    EXPECT_NE(Parsed("{\n  \"a\": 1,\n  \"b\": ]\n}").find("line 3"), std::string::npos);
}

}  // namespace
