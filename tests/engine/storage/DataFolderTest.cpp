/*
 * Checks which folder DataFolder::Path answers with, and that the folder is created. A table of
 * XDG_DATA_HOME values runs through one parameterised test, with HOME and XDG_DATA_HOME pointed
 * into a temporary folder and put back afterwards. The chosen folder is state shared by the whole
 * process, so each test ends with a Reset.
 */
#include "engine/core/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/support/TempFolder.h"

using Engine::DataFolder;

namespace {

// Sets an environment variable for the test's length; nullptr unsets it.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : _name(name) {
        // The old value is copied before Apply runs, because setenv and unsetenv may invalidate
        // the pointer getenv gave. _old stays empty when the variable was unset, and the
        // destructor then unsets it again.
        if (const char* old = std::getenv(name)) _old = old;
        Apply(value);
    }
    ~ScopedEnvironment() { Apply(_old ? _old->c_str() : nullptr); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    void Apply(const char* value) {
        if (value == nullptr) {
            unsetenv(_name.c_str());
        } else {
            setenv(_name.c_str(), value, 1);
        }
    }

    std::string _name;
    std::optional<std::string> _old;
};

struct Rule {
    const char* name;
    // nullopt unsets the variable, which is a different case from setting it to an empty string.
    std::optional<std::string> xdg;  // relative to the test's folder when it starts with '/'
    const char* expected;            // relative to the test's folder
};

const Rule kRules[] = {
    {"XdgDataHome", "/xdg", "xdg/quellmark"},
    {"NoXdgDataHome", std::nullopt, "home/.local/share/quellmark"},
    {"EmptyXdgDataHome", "", "home/.local/share/quellmark"},
    {"RelativeXdgDataHomeIsIgnored", "relative/xdg", "home/.local/share/quellmark"},
};

class DataFolderRuleTest : public ::testing::TestWithParam<Rule> {
protected:
    void TearDown() override { DataFolder::Reset(); }
    TempFolder folder;
};

TEST_P(DataFolderRuleTest, FollowsTheEnvironmentAndCreatesTheFolder) {
    const Rule& rule = GetParam();
    std::optional<std::string> xdg = rule.xdg;
    // "/xdg" becomes "<folder>/xdg", while "relative/xdg" and the empty string are passed on
    // unchanged.
    if (xdg && xdg->starts_with('/')) xdg = folder.Path().string() + *xdg;
    // The path built here dies with this statement, which is enough because setenv copies the
    // text.
    ScopedEnvironment home("HOME", (folder.Path() / "home").c_str());
    ScopedEnvironment data("XDG_DATA_HOME", xdg ? xdg->c_str() : nullptr);

    const std::filesystem::path expected = folder.Path() / rule.expected;
    EXPECT_EQ(DataFolder::Path(), expected);
    EXPECT_TRUE(std::filesystem::is_directory(expected));

    // The platform's folder (a phone's preference path) wins over the environment, and a chosen
    // folder (--data-dir) over both, until reset.
    DataFolder::SetPlatformDefault(folder.Path() / "platform");
    EXPECT_EQ(DataFolder::Path(), folder.Path() / "platform");
    DataFolder::Set(folder.Path() / "chosen");
    EXPECT_EQ(DataFolder::Path(), folder.Path() / "chosen");
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "chosen"));
    // Reset drops the platform's folder as well as the chosen one, so the environment decides
    // again.
    DataFolder::Reset();
    EXPECT_EQ(DataFolder::Path(), expected);
}

INSTANTIATE_TEST_SUITE_P(Environments, DataFolderRuleTest, ::testing::ValuesIn(kRules),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DataFolderTest, RelativeChoiceIsFixedAgainstTheWorkingDirectoryOfTheMoment) {
    TempFolder folder;
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    DataFolder::Set("data");
    // The working directory is put back before Path is asked, so a choice resolved only then would
    // point into the previous directory.
    std::filesystem::current_path(previous);
    EXPECT_EQ(DataFolder::Path(), folder.Path() / "data");
    DataFolder::Reset();
}

}  // namespace
