/*
 * Runs the built program as a child process to record a bot run, replays the recording and
 * compares exit status, output and data folders. The suite setup makes one recording that the
 * fixture's cases share. A case replays it as it is, or parses it, changes the copy, writes that
 * under another name and replays it. The expected exit status is 0 for a replay that matches, 1
 * for one that comes out otherwise and 2 for a file that is refused. The window test at the end
 * makes a recording of its own, because it needs one with uneven frame times.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/ReplayFile.h"

namespace {

using Json = nlohmann::json;

// Deletes what an earlier run left under the same name, so old output cannot pass for new.
// FreshFolder("window-12") gives qm-replay-window-12 under the system's temporary folder.
std::filesystem::path FreshFolder(const std::string& name) {
    auto folder = std::filesystem::temp_directory_path() / ("qm-replay-" + name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

struct ProgramRun {
    // Stays -1 unless the program exited by itself, so a run killed by a signal matches none of
    // the statuses 0, 1 and 2 that the tests expect.
    int status = -1;
    std::string out;
};

// The built program with `args` (and `environment` before it), its exit status and what it wrote to both
// streams.
ProgramRun RunProgram(const std::string& args, const std::string& environment = "") {
    // A shell runs this line. A variable assignment put before the program holds for that one
    // command, and 2>&1 is needed because popen reads standard output only. The shell also splits
    // `args` at spaces, so they must come in the form a shell expects.
    const std::string command = environment + " " + std::string(QM_QUELLMARK) + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ProgramRun run;
    // fgets takes at most 255 characters at a time and ends them with a null. A longer line
    // arrives in pieces, which the append joins again.
    std::array<char, 256> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) run.out += buffer.data();
    // pclose waits for the program to end, so its files are complete once RunProgram returns. The
    // result is a wait status with the exit code packed inside, hence the macros on the next line.
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Reads in binary mode so that the bytes stay as stored. A file that cannot be opened gives an
// empty string and no error, so a caller comparing two files must first check that one of them has
// content.
std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The records of a .jsonl file without their wall-clock stamps, which a replay cannot repeat.
std::vector<Json> RecordsWithoutTime(const std::filesystem::path& file) {
    // Stays empty when the file is missing, which is why the caller checks the expected list
    // before comparing.
    std::vector<Json> records;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        // A line that is not valid JSON throws here, and the test fails instead of skipping the
        // record.
        Json record = Json::parse(line);
        record.erase("time");
        records.push_back(record);
    }
    return records;
}

void WriteJson(const std::filesystem::path& file, const Json& json) {
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // a child process opens it.
    std::ofstream(file) << json.dump();
}

// The cases share one folder. Each writes its changed recordings and data under names of its own
// and leaves run.qmr and the "played" folder as the setup made them.
class ReplayTest : public ::testing::Test {
protected:
    // One bot run of two levels, recorded once for all the cases below.
    static void SetUpTestSuite() {
        // Each test runs in its own process, all at once: one folder each.
        folder = FreshFolder(std::to_string(getpid()));
        // Plays into "played", which later serves as the expected state for the replays' data
        // folders.
        const ProgramRun recorded =
            RunProgram("--headless --autoplay --levels 2 --data-dir " + (folder / "played").string() +
                       " --record " + Recording().string());
        ASSERT_EQ(recorded.status, 0) << recorded.out;
        // An exit status of 0 alone would not show that both levels were won, and the first case
        // counts on that when it expects the run to end at level 3.
        ASSERT_NE(recorded.out.find("autoplay: 2 won, 0 failed"), std::string::npos) << recorded.out;
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(folder); }

    static std::filesystem::path Recording() { return folder / "run.qmr"; }
    // Parses the file anew on each call, so a case can change its copy without touching another's.
    static Json RecordingJson() {
        std::ifstream in(Recording());
        return Json::parse(in);
    }
    static ProgramRun Replay(const std::filesystem::path& file, const std::string& data) {
        // The data folder must not exist beforehand. Whatever is found there afterwards was
        // written by this run, and the refusal case relies on that to show that nothing was
        // written.
        std::filesystem::remove_all(folder / data);
        return RunProgram("--headless --replay " + file.string() + " --data-dir " + (folder / data).string());
    }

    // Static because the suite setup fills it before the first test object exists.
    static inline std::filesystem::path folder;
};

}  // namespace

TEST_F(ReplayTest, ABotRunOfTwoLevelsReplaysToTheSameStoredSettingsAndRecords) {
    const ProgramRun replayed = Replay(Recording(), "replayed");
    ASSERT_EQ(replayed.status, 0) << replayed.out;
    EXPECT_NE(replayed.out.find("the stored settings match the recording"), std::string::npos)
        << replayed.out;
    const std::string played = ReadBytes(folder / "played" / "settings.db");
    // ReadBytes gives an empty string for a missing file, so without this check two missing
    // databases would count as equal.
    ASSERT_FALSE(played.empty());
    // Compared inside EXPECT_TRUE so that a failure prints the short message and not the bytes of
    // two databases.
    EXPECT_TRUE(played == ReadBytes(folder / "replayed" / "settings.db")) << "the settings databases differ";
    for (const char* records : {"product-analytics.jsonl", "mobile-analytics.jsonl"}) {
        const auto expected = RecordsWithoutTime(folder / "played" / records);
        // Two missing files would also give equal, empty lists.
        EXPECT_FALSE(expected.empty()) << records;
        EXPECT_EQ(RecordsWithoutTime(folder / "replayed" / records), expected) << records;
    }
    const Json recording = RecordingJson();
    // Two levels won, and the bot collected the last award: the next run starts at the third.
    EXPECT_EQ(recording["end"]["settings"]["SelectedLevel"], 3);
    // The damaged-event case below changes the first event, so the recording must hold at least
    // one.
    EXPECT_FALSE(recording["input"]["events"].empty());
}

TEST_F(ReplayTest, AReplayThatComesOutOtherwiseSaysWhereAndExitsWith1) {
    Json moreCoins = RecordingJson();
    const int coins = moreCoins["end"]["settings"]["CoinsStorageCoins"].get<int>();
    // Only the expected end is changed, so the game plays as before and the final comparison must
    // fail. With 120 coins recorded, the file now says 121 and the message reads
    // "CoinsStorageCoins is 120, recorded 121".
    moreCoins["end"]["settings"]["CoinsStorageCoins"] = coins + 1;
    Json otherSeed = RecordingJson();
    // The sum is unsigned 32-bit, so the highest seed wraps to 0 and still differs from the
    // recorded one.
    otherSeed["seed"] = otherSeed["seed"].get<uint32_t>() + 1;
    Json slower = RecordingJson();
    // Replaces the whole list by a single pair: 0.02 as its first number, with the second number
    // kept from the first recorded pair.
    slower["input"]["frameSeconds"] =
        Json::array({Json::array({0.02, RecordingJson()["input"]["frameSeconds"][0][1]})});
    const std::pair<Json, std::string> cases[] = {
        {moreCoins,
         "CoinsStorageCoins is " + std::to_string(coins) + ", recorded " + std::to_string(coins + 1)},
        {otherSeed, "the game strayed from the recording by the end of frame "},
        {slower, "the game strayed from the recording by the end of frame "},
    };
    for (const auto& [changed, message] : cases) {
        WriteJson(folder / "changed.qmr", changed);
        const ProgramRun replayed = Replay(folder / "changed.qmr", "changed");
        EXPECT_EQ(replayed.status, 1) << message << ": " << replayed.out;
        EXPECT_NE(replayed.out.find(message), std::string::npos) << replayed.out;
    }
}

TEST_F(ReplayTest, ABrokenOrForeignRecordingIsRefusedWithExitStatus2) {
    struct Case {
        const char* what;
        // Changes the parsed recording in place, before it is written out and replayed.
        std::function<void(Json&)> change;
        const char* message;
    };
    const Case cases[] = {
        {"another build", [](Json& j) { j["build"] = "0123abcd"; }, "recorded by build \"0123abcd\""},
        {"another format", [](Json& j) { j["format"] = ReplayFile::FormatVersion + 1; },
         "written in replay format"},
        {"another kind", [](Json& j) { j["kind"] = "notes"; }, "not a Quellmark recording"},
        {"a lost seed", [](Json& j) { j.erase("seed"); }, "damaged"},
        {"a file outside the settings", [](Json& j) { j["start"]["files"]["settings.db"] = "x"; }, "damaged"},
        {"a damaged event", [](Json& j) { j["input"]["events"][0][1] = "jump"; }, "damaged: an event"},
        {"no frames",
         [](Json& j) {
             j["input"]["frameSeconds"] = Json::array();
             j["input"]["events"] = Json::array();
         },
         "holds no frames"},
    };
    for (const Case& c : cases) {
        // Starts again from the intact recording, so each case tests its own damage and the
        // changes do not pile up.
        Json changed = RecordingJson();
        c.change(changed);
        WriteJson(folder / "bad.qmr", changed);
        const ProgramRun run = Replay(folder / "bad.qmr", "bad");
        EXPECT_EQ(run.status, 2) << c.what << ": " << run.out;
        EXPECT_NE(run.out.find(c.message), std::string::npos) << c.what << ": " << run.out;
        // Replay removed this folder before the run, so finding it now would mean that the program
        // created it before refusing the file.
        EXPECT_FALSE(std::filesystem::exists(folder / "bad"))
            << c.what << ": nothing is written for a refused file";
    }
    // The text breaks off inside the JSON. It is refused with the same message as a file of
    // another kind.
    std::ofstream(folder / "cut.qmr") << ReadBytes(Recording()).substr(0, 100);
    const ProgramRun cut = Replay(folder / "cut.qmr", "bad");
    EXPECT_EQ(cut.status, 2) << cut.out;
    EXPECT_NE(cut.out.find("not a Quellmark recording"), std::string::npos) << cut.out;
    const ProgramRun missing = Replay(folder / "absent.qmr", "bad");
    EXPECT_EQ(missing.status, 2) << missing.out;
    EXPECT_NE(missing.out.find("cannot read the replay"), std::string::npos) << missing.out;
    // A device is not read without end.
    const ProgramRun endless = Replay("/dev/zero", "bad");
    EXPECT_EQ(endless.status, 2) << endless.out;
    EXPECT_NE(endless.out.find("cannot read the replay /dev/zero (cannot be read: it is not a file)"),
              std::string::npos)
        << endless.out;
}

TEST_F(ReplayTest, TheRecordedSettingsFilesReplaceALinkInTheFolderNotWhatItPointsTo) {
    Json recording = RecordingJson();
    // The stored value is the file's text, not nested JSON, and the last check compares it byte
    // for byte.
    recording["start"]["files"]["adnetwork.json"] = R"({"fillRate": 1})";
    WriteJson(folder / "files.qmr", recording);
    const auto data = folder / "linked";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    std::ofstream(folder / "elsewhere.json") << "kept";
    std::filesystem::create_symlink(folder / "elsewhere.json", data / "adnetwork.json");
    // Calls RunProgram directly, because Replay would delete the data folder together with the
    // link prepared in it.
    RunProgram("--headless --replay " + (folder / "files.qmr").string() + " --data-dir " + data.string());
    // Had the write followed the link, the text would have landed here in place of "kept".
    EXPECT_EQ(ReadBytes(folder / "elsewhere.json"), "kept");
    EXPECT_FALSE(std::filesystem::is_symlink(data / "adnetwork.json"));
    EXPECT_EQ(ReadBytes(data / "adnetwork.json"), R"({"fillRate": 1})");
}

// A window's frames take the time they take: the recorded times, not a fixed step, make the replay exact.
TEST(ReplayWindowTest, AWindowRunReplaysHeadlessToTheSameEnd) {
    // This test is outside the fixture and cannot use its folder. The "window-" prefix keeps the
    // two apart when both run in one process.
    const auto folder = FreshFolder("window-" + std::to_string(getpid()));
    // Recorded without --headless, so the frames take their real, uneven times. The replay below
    // is headless and has to reach the same end from the recorded times alone.
    const ProgramRun recorded =
        RunProgram("--autoplay --levels 1 --frames 150 --data-dir " + (folder / "played").string() +
                       " --record " + (folder / "run.qmr").string(),
                   // The GL driver keeps some allocations to the end; a sanitized build must not count them.
                   "ASAN_OPTIONS=detect_leaks=0");
    ASSERT_EQ(recorded.status, 0) << recorded.out;
    const ProgramRun replayed = RunProgram("--headless --replay " + (folder / "run.qmr").string() +
                                           " --data-dir " + (folder / "replayed").string());
    EXPECT_EQ(replayed.status, 0) << replayed.out;
    // The bot may win before the frame limit when frames are slow.
    EXPECT_NE(replayed.out.find(" frames played; the stored settings match the recording"), std::string::npos)
        << replayed.out;
    EXPECT_EQ(RecordsWithoutTime(folder / "replayed" / "product-analytics.jsonl"),
              RecordsWithoutTime(folder / "played" / "product-analytics.jsonl"));
    std::filesystem::remove_all(folder);
}
