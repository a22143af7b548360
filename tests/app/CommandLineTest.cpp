/*
 * Checks the command line at two levels: Parse is called in this process for flags, values and
 * error texts, and the built program is run through a shell for exit statuses and printed
 * messages. Parse hands back a result that tests false on failure and fills the error text passed
 * to it. The program runs use folders under the system's temporary directory, cleared before use
 * so that leftovers of an aborted run cannot change the result. In these tests status 2 means that
 * the request was refused, 1 that content could not be read, and 0 that the run ended normally.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/CommandLine.h"
#include "engine/storage/Storage.h"
#include "src/game/StoredKeys.h"

namespace {

// A command line and the text expected for it. Most tests look for the message as a part of the
// error, so a case may give only its telling end; the output file test compares the whole text,
// and there an empty message means no problem.
struct BadCase {
    std::vector<std::string> args;
    std::string message;
};

// Runs the built program (or `program`); its exit status and what it wrote to stderr (or, with the other
// redirection, to stdout).
int RunProgram(const std::string& args, std::string& err, const char* redirection = "2>&1 >/dev/null",
               const std::string& program = QM_QUELLMARK) {
    // The shell applies redirections from left to right: with the default, stderr is first pointed
    // at the pipe and only then is stdout discarded. In the opposite order both would go to
    // /dev/null and nothing could be read.
    const std::string command = program + " " + args + " " + redirection;
    FILE* pipe = popen(command.c_str(), "r");
    // Output is appended to what the caller passes in, so a string used for a second run has to be
    // cleared first. Reading to the end before pclose also keeps the program from blocking on a
    // full pipe.
    std::array<char, 256> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) err += buffer.data();
    const int status = pclose(pipe);
    // A shell ended by a signal has no exit status; -1 stands for that and matches none of the
    // expected ones.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(CommandLineTest, ReadsEveryFlagAndItsValue) {
    std::string error;
    // The seed is 2^32 - 1, the highest an unsigned 32-bit number holds; the rejected cases below
    // try the next one up.
    auto line = CommandLine::Parse({"--headless", "--autoplay", "--levels", "3", "--level", "4", "--data-dir",
                                    "/tmp/d", "--reset-progress", "--seed", "4294967295", "--frames", "10",
                                    "--log", "--lose-first-life", "--stats"},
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
    EXPECT_TRUE(line->loseFirstLife);
    EXPECT_TRUE(line->stats);
    EXPECT_FALSE(line->help);

    // Autoplay without --levels falls back to the default count, while a level that was not asked
    // for tests false, so the two can be told apart from given values.
    line = CommandLine::Parse({"--autoplay", "--screenshot", "shot.png"}, error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->levels, CommandLine::DefaultAutoplayLevels);
    EXPECT_EQ(line->screenshot, "shot.png");
    EXPECT_FALSE(line->level);
    EXPECT_TRUE(CommandLine::Parse({"--help"}, error)->help);
}

TEST(CommandLineTest, RejectsBadFlagsAndValuesWithAMessage) {
    // The cases cover unknown names, missing values, values out of range and flags that do not go
    // together. Numbers must be used up whole, so "3x" is refused rather than read as 3. "-2" is
    // taken as a value and fails the range, but "--headless" after --level counts as the next
    // flag, which leaves --level without a value.
    const BadCase cases[] = {
        {{"--fly"}, "unknown option '--fly'"},
        {{"headless"}, "unknown option 'headless'"},
        {{"--levels"}, "--levels needs a value"},
        {{"--autoplay", "--levels", "0"},
         "--levels needs a whole number of levels from 1 to 100000, not '0'"},
        {{"--autoplay", "--levels", "two"}, "not 'two'"},
        {{"--autoplay", "--levels", "3x"}, "not '3x'"},
        {{"--levels", "3"}, "--levels only goes with --autoplay"},
        {{"--lose-first-life"}, "--lose-first-life only goes with --autoplay"},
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
        {{"--validate", "--autoplay"}, "--validate checks the content and exits"},
        {{"--autoplay", "--bot-skill", "pro"}, "--bot-skill needs novice, average or expert, not 'pro'"},
        {{"--bot-skill", "novice"}, "--bot-skill only goes with --autoplay"},
        {{"--screenshot", ""}, "--screenshot needs a file name, not an empty text"},
        {{"--record", ""}, "--record needs a file name, not an empty text"},
        {{"--replay", "", "--data-dir", "d"}, "--replay needs a file name, not an empty text"},
        {{"--scene", ""}, "--scene needs a scene name, not an empty text"},
    };
    for (const BadCase& c : cases) {
        // A fresh text for each case, so a message left from the case before cannot satisfy this
        // one.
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
    // Without this the second run's output would follow the first's, and the check could look at
    // text of either.
    err.clear();
    EXPECT_EQ(RunProgram("--frames ten", err), 2);
    EXPECT_NE(err.find("not 'ten'"), std::string::npos) << err;
}

TEST(CommandLineTest, ValidatingTheShippedContentExitsWith0AndASummary) {
    std::string out;
    // The redirection is swapped here: the summary goes to stdout, so that is kept and stderr
    // dropped.
    EXPECT_EQ(RunProgram("--validate", out, "2>/dev/null"), 0) << out;
    // Searching backwards from position 0 can only match at the very start, so this asks whether
    // the output begins with the word.
    EXPECT_EQ(out.rfind("content: ", 0), 0u) << out;
    // The leading space matters: " 0 problems" is not found in "10 problems".
    EXPECT_NE(out.find(" 0 problems"), std::string::npos) << out;
}

// The recording and the picture are written as the run ends: a place they cannot go is told at once.
TEST(CommandLineTest, ARecordingOrScreenshotWithoutAFolderToGoInIsRefusedBeforeTheRun) {
    const auto folder = std::filesystem::temp_directory_path() / "qm-app-output-files";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // The parent folder "missing" is never created, while the folder above it exists, so only the
    // last step of the path is at fault.
    const std::string missing = (folder / "missing" / "run.qmr").string();
    const BadCase cases[] = {
        {{"--record", missing},
         "--record " + missing + ": there is no folder " + (folder / "missing").string()},
        {{"--record", folder.string()}, "--record " + folder.string() + " is a folder, not a file name"},
        {{"--screenshot", folder.string()},
         "--screenshot " + folder.string() + " is a folder, not a file name"},
        {{"--record", (folder / "run.qmr").string()}, ""},
        {{"--screenshot", "shot.png"}, ""},
    };
    for (const BadCase& c : cases) {
        std::string error;
        // Parse accepts these lines because their form is right; whether the file can be written
        // is asked separately through OutputFileProblem. The last two cases pass: a file that does
        // not exist yet is fine if its folder does, and a bare name needs no folder.
        auto line = CommandLine::Parse(c.args, error);
        ASSERT_TRUE(line) << error;
        EXPECT_EQ(line->OutputFileProblem(), c.message);
    }
    std::string err;
    EXPECT_EQ(RunProgram("--headless --autoplay --record " + missing + " --data-dir " + folder.string(), err),
              2);
    EXPECT_NE(err.find("quellmark: --record " + missing + ": there is no folder"), std::string::npos) << err;
    // No settings file in the data folder shows that the refusal came before the run stored
    // anything there.
    EXPECT_FALSE(std::filesystem::exists(folder / "settings.db"));
    std::filesystem::remove_all(folder);
}

TEST(CommandLineTest, AnEmptyDataFolderIsRefused) {
    std::string error;
    // The empty value is present but unusable, so the message differs from the "needs a value" of
    // a flag at the end of the line.
    EXPECT_FALSE(CommandLine::Parse({"--data-dir", ""}, error));
    EXPECT_EQ(error, "--data-dir needs a folder name, not an empty text");
}

TEST(CommandLineTest, ALevelThatDoesNotExistIsRefusedNamingTheLevels) {
    const auto data = std::filesystem::temp_directory_path() / "qm-app-no-level";
    std::filesystem::remove_all(data);
    std::string err;
    // Level 16 is one past the highest id in the list that the message must give.
    EXPECT_EQ(RunProgram("--headless --frames 1 --level 16 --data-dir " + data.string(), err), 2);
    EXPECT_NE(
        err.find(
            "quellmark: --level 16: there is no such level; the level ids are 1, 2, 3, 4, 5, 6, 7, 8, 9, "
            "10, 11, 12, 13, 14, 15"),
        std::string::npos)
        << err;
    // Nothing was stored: a later run on the folder starts normally.
    err.clear();
    EXPECT_EQ(RunProgram("--headless --frames 1 --level 6 --data-dir " + data.string(), err), 0) << err;
    std::filesystem::remove_all(data);
}

// Starting further on plays with the powers a first play-through would have unlocked by then.
TEST(CommandLineTest, ALevelOnAFreshDataFolderComesWithThePowersUnlockedBeforeIt) {
    struct Case {
        int level;
        int32_t stone;
        int32_t thunder;
    };
    // The rows sit around the unlocks: level 5 has neither power, level 6 is the first with Stone,
    // and by level 9 Thunder has joined it. Each row gets an empty folder, since a power stored by
    // the row before would hide a missing grant.
    for (const Case& c : {Case{5, 0, 0}, Case{6, 1, 0}, Case{9, 1, 1}}) {
        const auto data = std::filesystem::temp_directory_path() / "qm-app-level-powers";
        std::filesystem::remove_all(data);
        std::string err;
        ASSERT_EQ(RunProgram("--headless --frames 1 --level " + std::to_string(c.level) + " --data-dir " +
                                 data.string(),
                             err),
                  0)
            << err;
        // The store is opened here only after the program has exited and closed again before its
        // folder is deleted. The stored keys read from whichever store is open.
        Engine::Storage::Open(data / "settings.db");
        EXPECT_EQ(StoredKeys::StonePower.Get(), c.stone) << c.level;
        EXPECT_EQ(StoredKeys::ThunderPower.Get(), c.thunder) << c.level;
        Engine::Storage::Close();
        std::filesystem::remove_all(data);
    }
}

TEST(CommandLineTest, ErrorsReachStandardErrorInAutoplayRunsWithoutTheLog) {
    const auto data = std::filesystem::temp_directory_path() / "qm-app-stderr";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    // A number where a text belongs, beside a valid setting. The stream is a temporary, so the
    // file is closed and complete before the program starts.
    std::ofstream(data / "adnetwork.json") << "{\"currencyCode\": 7, \"fillRate\": 1}";
    std::string err;
    // Thirty frames end the run long before a level could be won, and the bad setting alone must
    // not change the status from 0.
    EXPECT_EQ(RunProgram("--headless --autoplay --frames 30 --data-dir " + data.string(), err), 0) << err;
    EXPECT_NE(err.find("error: ad network settings " + (data / "adnetwork.json").string() +
                       ": \"currencyCode\" must be a text; the other settings apply"),
              std::string::npos)
        << err;
    std::filesystem::remove_all(data);
}

TEST(CommandLineTest, AFileSizeLimitFailsTheSaveWithAMessageAndTheRunGoesOn) {
    const auto data = std::filesystem::temp_directory_path() / "qm-app-file-limit";
    std::filesystem::remove_all(data);
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    // The program inherits the limit; this process writes nothing while it holds.
    rlimit limit = before;
    // Only the soft limit is lowered to 8192 bytes. The hard limit stays as it was, because an
    // unprivileged process could not raise it again afterwards.
    limit.rlim_cur = 8192;
    setrlimit(RLIMIT_FSIZE, &limit);
    std::string err;
    // Writing past the limit raises a signal that by default ends a process, so status 0 also
    // shows that the program lives through it. The messages still arrive, as the limit applies to
    // files and not to pipes.
    const int status = RunProgram("--headless --autoplay --levels 1 --data-dir " + data.string(), err);
    // Put back before the checks, so that nothing this process writes later falls under the limit.
    setrlimit(RLIMIT_FSIZE, &before);
    EXPECT_EQ(status, 0) << err;
    EXPECT_NE(err.find("error: Cannot write the stored settings to " + (data / "settings.db").string()),
              std::string::npos)
        << err;
    std::filesystem::remove_all(data);
}

TEST(CommandLineTest, ReadsTheQualitySizeSceneDiagnosticsAndMuteFlags) {
    std::string error;
    auto line = CommandLine::Parse(
        {"--quality", "high", "--size", "1080x2340", "--scene", "ThrowingRange", "--diagnostics", "--mute"},
        error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->quality, "high");
    EXPECT_EQ(line->width, 1080);
    EXPECT_EQ(line->height, 2340);
    EXPECT_EQ(line->scene, "ThrowingRange");
    EXPECT_TRUE(line->diagnostics);
    EXPECT_TRUE(line->mute);
    // An empty command line is valid, and a size that was not given tests false.
    line = CommandLine::Parse({}, error);
    ASSERT_TRUE(line) << error;
    EXPECT_FALSE(line->width);
    EXPECT_FALSE(line->diagnostics);
    EXPECT_FALSE(line->mute);

    // A size is two whole numbers around a single x, each from 64 to 4096. "10x960" fails on its
    // width and "1080x8192" on its height, so both sides are checked.
    const BadCase cases[] = {
        {{"--quality", "ultra"}, "--quality needs low, medium, high or auto, not 'ultra'"},
        {{"--quality"}, "--quality needs a value"},
        {{"--size", "1080"}, "not '1080'"},
        {{"--size", "1080x"}, "not '1080x'"},
        {{"--size", "x960"}, "not 'x960'"},
        {{"--size", "10x960"}, "sides from 64 to 4096 pixels, not '10x960'"},
        {{"--size", "1080x8192"}, "sides from 64 to 4096 pixels, not '1080x8192'"},
        {{"--size", "540x960x2"}, "not '540x960x2'"},
        {{"--scene"}, "--scene needs a value"},
    };
    // The error text is shared by all passes here. Neighbouring cases expect different texts, so
    // one left from the case before would not match.
    for (const BadCase& c : cases) {
        EXPECT_FALSE(CommandLine::Parse(c.args, error)) << c.args[0];
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(CommandLineTest, AnUnknownSceneNamesTheScenesThereAre) {
    std::string err;
    const std::string data = (std::filesystem::temp_directory_path() / "qm-cli-unknown-scene").string();
    EXPECT_EQ(RunProgram("--headless --scene Nowhere --frames 1 --data-dir " + data, err), 2);
    std::filesystem::remove_all(data);
    EXPECT_NE(err.find("no scene 'Nowhere' in the build list"), std::string::npos) << err;
    // Finding a real scene's name shows that the message lists the choices, not only the wrong
    // name.
    EXPECT_NE(err.find("ThrowingRange"), std::string::npos) << err;
}

// The bot plays levels; a practice range or an environment alone would leave it a minute without one.
TEST(CommandLineTest, AutoplayInASceneWithoutALevelSaysSoAtOnce) {
    const std::string data = (std::filesystem::temp_directory_path() / "qm-cli-levelless-scene").string();
    for (const char* scene : {"ThrowingRange", "Forest"}) {
        std::string err;
        // No --frames or --levels limits these runs: they must end by the refusal itself.
        EXPECT_EQ(
            RunProgram(std::string("--headless --autoplay --scene ") + scene + " --data-dir " + data, err), 2)
            << scene;
        EXPECT_NE(err.find("--autoplay plays the game's levels and the scene '" + std::string(scene) +
                           "' holds none; leave out --scene"),
                  std::string::npos)
            << err;
    }
    // The game scene holds one.
    std::string err;
    EXPECT_EQ(RunProgram("--headless --autoplay --levels 1 --scene Gameplay --data-dir " + data, err), 0)
        << err;
    std::filesystem::remove_all(data);
}

// The program beside a copy of the content, as an installed build finds it, with one scene cut short.
TEST(CommandLineTest, AStartSceneThatCannotBeReadSaysWhereAndExitsWith1) {
    const auto folder = std::filesystem::temp_directory_path() / "qm-cli-broken-scene";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // The content is copied because one of its files is damaged next; the shipped one stays whole
    // for the other tests.
    std::filesystem::copy(std::filesystem::path(QM_SOURCE_DIR) / "content", folder / "content",
                          std::filesystem::copy_options::recursive);
    std::filesystem::create_symlink(QM_QUELLMARK, folder / "quellmark");
    const auto scene = folder / "content" / "quellmark" / "scenes" / "ThrowingRange.json";
    // Half of a JSON document lacks its closing brackets, so the parser must fail, wherever the
    // cut falls.
    std::filesystem::resize_file(scene, std::filesystem::file_size(scene) / 2);
    std::string err;
    // Both output streams are captured, and the program is started through the link, so that it is
    // run from the folder with the damaged copy.
    const int status =
        RunProgram("--headless --scene ThrowingRange --frames 5 --data-dir " + (folder / "data").string(),
                   err, "2>&1", (folder / "quellmark").string());
    std::filesystem::remove_all(folder);
    EXPECT_EQ(status, 1) << err;
    EXPECT_NE(err.find("error: quellmark/scenes/ThrowingRange.json: not valid JSON: "), std::string::npos)
        << err;
    EXPECT_NE(err.find("quellmark: the scene 'ThrowingRange' could not be read"), std::string::npos) << err;
}
