/*
 * Enforces include rules over the source tree by reading its text. AllIncludes collects each
 * include line with the file it stands in, and the test checks every pair by path. Internal
 * headers may be used by their own module and its tests, but not by a public header, and public
 * engine headers may include no nlohmann header but the forward declarations.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace fs = std::filesystem;

namespace {

struct Include {
    std::string file;    // relative to the source tree
    std::string target;  // as written between the quotes or brackets
};

// Every #include of the C++ files under the folders the game is built from.
std::vector<Include> AllIncludes() {
    const fs::path root = QM_SOURCE_DIR;
    // The # must be the first thing on the line after white space, so an include behind // is not
    // counted.
    const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    std::vector<Include> all;
    for (const char* folder : {"engine", "src", "app", "sdk", "tests", "bench"}) {
        // The directory iterator throws on a folder that does not exist.
        if (!fs::exists(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            std::string ext = entry.path().extension().string();
            if (ext != ".h" && ext != ".cpp") continue;
            std::ifstream in(entry.path());
            std::string line;
            std::smatch m;
            while (std::getline(in, line)) {
                if (std::regex_search(line, m, include)) {
                    // Forward slashes on every platform, since the checks compare prefixes such as
                    // "engine/".
                    all.push_back({fs::relative(entry.path(), root).generic_string(), m[1]});
                }
            }
        }
    }
    return all;
}

// "engine/physics/internal/PhysicsState.h" -> "engine/physics/"; empty for a public header.
std::string ModuleOfInternal(const std::string& path) {
    static const std::regex internal(R"(^(engine/[a-z]+/)internal/)");
    std::smatch m;
    return std::regex_search(path, m, internal) ? m[1].str() : "";
}

bool IsPublicEngineHeader(const std::string& file) {
    return file.starts_with("engine/") && file.ends_with(".h") && ModuleOfInternal(file).empty();
}

}  // namespace

TEST(HeaderRulesTest, InternalHeadersServeOnlyTheirModuleAndPublicHeadersNeedNoJson) {
    std::vector<Include> includes = AllIncludes();
    // Without this, a wrong root would give an empty list and the loop would pass having checked
    // nothing.
    ASSERT_GT(includes.size(), 500u) << "the source tree was found";
    for (const Include& i : includes) {
        std::string module = ModuleOfInternal(i.target);
        if (!module.empty()) {
            // For engine/physics/internal/ the including file must lie under engine/physics/ or
            // tests/engine/physics/.
            EXPECT_TRUE(i.file.starts_with(module) || i.file.starts_with("tests/" + module))
                << i.file << " reaches into " << i.target;
            // Holds even within the module: a public header would pass the internal one on to its
            // users.
            EXPECT_FALSE(IsPublicEngineHeader(i.file))
                << "public " << i.file << " shows internal " << i.target;
        }
        if (IsPublicEngineHeader(i.file)) {
            // The forward declarations cost a user nothing unless it handles JSON values itself.
            EXPECT_TRUE(!i.target.starts_with("nlohmann/") || i.target == "nlohmann/json_fwd.hpp")
                << i.file << " makes its users need nlohmann";
        }
    }
}
