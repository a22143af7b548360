#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <string>

#include "app/CommandLine.h"

namespace {

struct BadCase {
    std::vector<std::string> args;
    std::string message;
};

// Runs the built program; its exit status and what it wrote to stderr.
int RunProgram(const std::string& args, std::string& err) {
    const std::string command = std::string(QM_QUELLMARK) + " " + args + " 2>&1 >/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 256> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) err += buffer.data();
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(CommandLineTest, ReadsEveryFlagAndItsValue) {
    std::string error;
    auto line =
        CommandLine::Parse({"--headless", "--autoplay", "--levels", "3", "--level", "4", "--data-dir",
                            "/tmp/d", "--reset-progress", "--seed", "4294967295", "--frames", "10", "--log"},
                           error);
    ASSERT_TRUE(line) << error;
    EXPECT_TRUE(line->headless);
    EXPECT_TRUE(line->autoplay);
    EXPECT_EQ(line->levels, 3);
    EXPECT_EQ(line->level, 4);
    EXPECT_EQ(line->dataDir, "/tmp/d");
    EXPECT_TRUE(line->resetProgress);
    EXPECT_EQ(line->seed, 4294967295u);
    EXPECT_EQ(line->frames, 10);
    EXPECT_TRUE(line->log);
    EXPECT_FALSE(line->help);

    line = CommandLine::Parse({"--autoplay", "--screenshot", "shot.png"}, error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->levels, CommandLine::DefaultAutoplayLevels);
    EXPECT_EQ(line->screenshot, "shot.png");
    EXPECT_FALSE(line->level);
    EXPECT_TRUE(CommandLine::Parse({"--help"}, error)->help);
}

TEST(CommandLineTest, RejectsBadFlagsAndValuesWithAMessage) {
    const BadCase cases[] = {
        {{"--fly"}, "unknown option '--fly'"},
        {{"headless"}, "unknown option 'headless'"},
        {{"--levels"}, "--levels needs a value"},
        {{"--autoplay", "--levels", "0"},
         "--levels needs a whole number of levels from 1 to 100000, not '0'"},
        {{"--autoplay", "--levels", "two"}, "not 'two'"},
        {{"--autoplay", "--levels", "3x"}, "not '3x'"},
        {{"--levels", "3"}, "--levels only goes with --autoplay"},
        {{"--level", "-2"}, "--level needs a level id of 1 or more, not '-2'"},
        {{"--level", "99999999999"}, "not '99999999999'"},
        {{"--level", "--headless"}, "--level needs a value"},
        {{"--frames", "0"}, "--frames needs a whole number of frames above 0, not '0'"},
        {{"--seed", "4294967296"}, "not '4294967296'"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--headless", "--screenshot", "a.png"}, "--screenshot needs a surface to draw on"},
        {{"--record"}, "--record needs a value"},
        {{"--replay", "a", "--record", "b", "--data-dir", "d"}, "--record and --replay do not go together"},
        {{"--replay", "a", "--data-dir", "d", "--seed", "3"}, "--replay plays the recorded run as it was"},
        {{"--replay", "a", "--data-dir", "d", "--autoplay"}, "--replay plays the recorded run as it was"},
        {{"--replay", "a"}, "--replay needs --data-dir DIR"},
        {{"--headless", "--inspector"}, "--inspector needs a window"},
    };
    for (const BadCase& c : cases) {
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(c.args, error)) << c.args[0];
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(CommandLineTest, TheProgramExitsWithStatus2AndTheMessageOnABadFlag) {
    std::string err;
    EXPECT_EQ(RunProgram("--headless --levels 3", err), 2);
    EXPECT_NE(err.find("quellmark: --levels only goes with --autoplay"), std::string::npos) << err;
    EXPECT_NE(err.find("usage: quellmark"), std::string::npos) << err;
    err.clear();
    EXPECT_EQ(RunProgram("--frames ten", err), 2);
    EXPECT_NE(err.find("not 'ten'"), std::string::npos) << err;
}
