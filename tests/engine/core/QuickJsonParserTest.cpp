#include "engine/core/internal/QuickJsonParser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

using namespace Engine;
using Json = nlohmann::json;

namespace {

// The value with the kind of every number in it, which dump() alone does not tell apart.
std::string Typed(const Json& j) {
    std::string out;
    if (j.is_object()) {
        out = "{";
        for (auto it = j.begin(); it != j.end(); ++it) out += Json(it.key()).dump() + ":" + Typed(*it) + ",";
        return out + "}";
    }
    if (j.is_array()) {
        out = "[";
        for (const Json& item : j) out += Typed(item) + ",";
        return out + "]";
    }
    // A floating-point number is written with as many digits as tell it apart from every other.
    const char* kind = j.is_number_unsigned()  ? "u"
                       : j.is_number_integer() ? "i"
                       : j.is_number_float()   ? "f"
                                               : "";
    return kind + j.dump();
}

// Exactly the library's value when the quick parser takes the text.
void ExpectSameAsLibrary(const std::string& text) {
    Json quick;
    ASSERT_TRUE(QuickJsonParser(text, 256).Parse(quick)) << text;
    EXPECT_EQ(Typed(quick), Typed(Json::parse(text))) << text;
}

TEST(QuickJsonParserTest, BuildsTheLibrarysValueWithEveryNumberOfItsKind) {
    const char* texts[] = {
        "{\n \"objects\": [\n  {\n   \"name\": \"Game\",\n   \"position\": [ 1 , -2.5e1 , 3 ]\n  }\n ]\n}\n",
        " \t\r\n[ true , false , null , \"\" , [] , {} ] \n",
        R"({"a b" : " [ { x } ] ", "q": "say \"hi\" : ", "esc": "\\ \/ \b \f \n \r \t", "after": [ "\\\"" ] })",
        // Unsigned, signed, and floating point; the whole numbers too large for their kind become
        // floating point, as the library makes them.
        "[0, 7, -0, -12, 18446744073709551615, 18446744073709551616, -9223372036854775808,"
        " -9223372036854775809, 0.1, 1e2, 1E-2, -0.0, 2.5e+3, 123456789.123456789]",
        // A repeated key keeps the later value in the earlier one's place.
        R"({"b": 1, "a": [1, 2], "b": {"x": 1}, "a": 3})",
        // Escaped code points, surrogate pairs among them, and UTF-8 as written.
        R"(["\u00d72", "\u0041\u20AC", "\ud83d\ude00", "\u0000"])",
        "[\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xED\x9F\xBF \xF4\x8F\xBF\xBF\"]",
        "42",
        "\"alone\"",
    };
    for (const char* text : texts) ExpectSameAsLibrary(text);
}

// Every file the game ships is read the quick way, to the same value.
TEST(QuickJsonParserTest, ReadsEveryShippedContentFile) {
    int files = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::filesystem::path(QM_SOURCE_DIR) / "content")) {
        if (entry.path().extension() != ".json") continue;
        std::stringstream text;
        text << std::ifstream(entry.path(), std::ios::binary).rdbuf();
        SCOPED_TRACE(entry.path().string());
        ExpectSameAsLibrary(text.str());
        ++files;
    }
    EXPECT_GT(files, 0);
}

// What the library refuses, and what it reads on terms of its own, the quick parser leaves to it and
// leaves the value alone.
TEST(QuickJsonParserTest, GivesUpOnFaultsAndOnWhatItDoesNotRead) {
    const std::string deep = std::string(257, '[') + std::string(257, ']');
    const char* faults[] = {
        "",
        " ",
        "[1 2]",
        "[1 .5]",
        "[- 1]",
        "[tr ue]",
        "[truex]",
        "nul",
        "{\"a\": 1 \"b\": 2}",
        "\"a\" \"b\"",
        "[01]",
        "[1.]",
        "[1.e5]",
        "[1e]",
        "[+1]",
        "[1,]",
        "{\"a\":1,}",
        "{a: 1}",
        "{\"a\" 1}",
        "[\"open",
        "[\"bad \\x escape\"]",
        "[\"tab\there\"]",
        "[1e999]",
        "[-1e999]",
        "{} {}",
        "[1] x",
        // Escapes and UTF-8 that are not well formed.
        R"(["\u00g1"])",
        R"(["\u12"])",
        R"(["\ude00"])",
        R"(["\ud83d"])",
        R"(["\ud83d\u0041"])",
        "[\"\xC0\x80\"]",
        "[\"\xC3\"]",
        "[\"\xE0\x9F\x80\"]",
        "[\"\xED\xA0\x80\"]",
        "[\"\xF4\x90\x80\x80\"]",
        "[\"\xF5\x80\x80\x80\"]",
        "[\"\x80\"]",
        // Read by the library, but not here.
        "\xEF\xBB\xBF{}",
        "[1.000000000000000000000000000001]",
    };
    for (const std::string text : faults) {
        Json value = "untouched";
        EXPECT_FALSE(QuickJsonParser(text, 256).Parse(value)) << text;
        EXPECT_EQ(value, "untouched") << text;
    }
    Json value;
    EXPECT_FALSE(QuickJsonParser(deep, 256).Parse(value));
    EXPECT_TRUE(QuickJsonParser(deep.substr(1, 512), 256).Parse(value));
}

}  // namespace
