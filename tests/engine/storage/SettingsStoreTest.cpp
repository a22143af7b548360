/*
 * Runs the settings store against real SQLite files through restarts, kills, locks, removed
 * folders, a full disk and damaged content. Most tests write through one store, open the file
 * again with another and read back, so that the values must have come from the disk. LogCapture
 * checks that trouble is reported once and not at every flush. Cases that kill, block or limit a
 * process run in a forked child, which the parent judges by its wait status.
 */
#include "engine/storage/SettingsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/support/TempFolder.h"

using Engine::LogCapture;
using Engine::LogLevel;
using Engine::SettingsStore;

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    // Closes the store in use (as quitting the game does) and opens the file again.
    SettingsStore& Restart() {
        // References returned by earlier calls are dead from here on. No Flush is needed before a
        // restart, since closing the store writes what is pending.
        _store.reset();
        _store.emplace(file);
        return *_store;
    }

    TempFolder folder;
    // Initialised from folder, so it has to stay declared after it.
    std::filesystem::path file = folder.Path() / "settings.db";

private:
    // Declared last so that it is destroyed first, closing the database before the folder object
    // goes.
    std::optional<SettingsStore> _store;
};

int ErrorCount(const LogCapture& log) {
    int errors = 0;
    for (const auto& line : log.Lines()) errors += line.level == LogLevel::Error;
    return errors;
}

TEST_F(SettingsStoreTest, FreshStoreReadsDefaultsAndCreatesItsFile) {
    LogCapture log;
    SettingsStore& store = Restart();
    EXPECT_EQ(store.GetInt("SelectedLevel", 1), 1);
    EXPECT_EQ(store.GetInt("CoinsStorageCoins", 0), 0);
    // Reading with a default must not create the key.
    EXPECT_FALSE(store.HasKey("SelectedLevel"));
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SettingsStoreTest, WrittenValuesSurviveARestart) {
    SettingsStore& first = Restart();
    first.SetInt("SelectedLevel", 7);
    first.SetInt("SelectedLevel", 8);
    // The two ends of the 32-bit range show that neither width nor sign is lost on the way through
    // the database.
    first.SetInt("Lowest", INT32_MIN);
    first.SetInt("Highest", INT32_MAX);

    SettingsStore& second = Restart();
    EXPECT_EQ(second.GetInt("SelectedLevel", 1), 8);
    EXPECT_EQ(second.GetInt("Lowest", 0), INT32_MIN);
    EXPECT_EQ(second.GetInt("Highest", 0), INT32_MAX);
    EXPECT_TRUE(second.HasKey("Lowest"));
}

TEST_F(SettingsStoreTest, KilledProcessKeepsWhatItFlushed) {
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The store is opened after the fork, because a SQLite connection must not be carried from
        // a parent into its child.
        SettingsStore store(file);
        store.SetInt("Flushed", 1);
        store.SetInt("DeletedLater", 2);
        store.Flush();
        store.SetInt("Flushed", 3);
        store.SetInt("NeverFlushed", 4);
        store.DeleteKey("DeletedLater");
        // SIGKILL runs no destructor, so the flush on closing cannot happen. The 3, the 4 and the
        // deletion exist only in the child's memory and die with it.
        kill(getpid(), SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Makes sure the child died by the kill and did not end earlier in some other way, which would
    // make the checks below meaningless.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    SettingsStore& store = Restart();
    EXPECT_EQ(store.GetInt("Flushed", 0), 1);
    EXPECT_EQ(store.GetInt("DeletedLater", 0), 2);
    EXPECT_FALSE(store.HasKey("NeverFlushed"));
}

TEST_F(SettingsStoreTest, DeletionsSurviveARestart) {
    SettingsStore& first = Restart();
    for (const char* key : {"a", "b", "c"}) first.SetInt(key, 1);
    first.Flush();
    // Left unflushed, so that the restart has to write the deletion itself.
    first.DeleteKey("a");

    SettingsStore& second = Restart();
    EXPECT_FALSE(second.HasKey("a"));
    EXPECT_TRUE(second.HasKey("b"));
    // Writes after DeleteAll in the same flush must outlive it.
    second.DeleteAll();
    second.SetInt("d", 4);

    SettingsStore& third = Restart();
    EXPECT_FALSE(third.HasKey("b"));
    EXPECT_FALSE(third.HasKey("c"));
    EXPECT_EQ(third.GetInt("d", 0), 4);
    // The last operation on a key counts within one flush: d is deleted and then written, so it
    // ends as 5, while e is written and then deleted, so it ends absent.
    third.DeleteKey("d");
    third.SetInt("d", 5);
    third.SetInt("e", 6);
    third.DeleteKey("e");

    SettingsStore& fourth = Restart();
    EXPECT_EQ(fourth.GetInt("d", 0), 5);
    EXPECT_FALSE(fourth.HasKey("e"));
}

TEST_F(SettingsStoreTest, OddKeysAreKeptExactly) {
    // Several keys differ only in ways a careless store would lose: letter case, surrounding
    // spaces, or the text after a NUL. "with\0nul" is built with its length of 8, since without it
    // the string would end at the NUL and equal the last key.
    const std::vector<std::string> keys = {
        "multipleCoinsText",
        "MultipleCoinsText",
        "1stEnemyDone",
        "",
        " spaced ",
        "it's",
        "\"quoted\"",
        "x'); DROP TABLE settings; --",
        "?1",
        "ключ ü 🎮",
        std::string("with\0nul", 8),
        std::string("with"),
    };
    SettingsStore& first = Restart();
    // Each key gets its own value, index + 1, so two keys falling together show up as a wrong
    // number. No key gets 0, which stands for a key that was not found below.
    for (size_t i = 0; i < keys.size(); ++i) first.SetInt(keys[i], static_cast<int32_t>(i + 1));

    SettingsStore& second = Restart();
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(second.GetInt(keys[i], 0), static_cast<int32_t>(i + 1)) << i;
}

TEST_F(SettingsStoreTest, EachFlushIsOneTransactionAndOnlyWhenSomethingChanged) {
    SettingsStore& store = Restart();
    // Counted from here, so commits made while opening the store do not matter.
    const int start = store.CommitCount();
    store.Flush();
    EXPECT_EQ(store.CommitCount(), start);

    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.SetInt("c", 3);
    store.DeleteKey("b");
    store.Flush();
    // Three writes and a deletion add up to a single commit.
    EXPECT_EQ(store.CommitCount(), start + 1);

    // Writing the value already held and deleting an absent key change nothing, so the flush must
    // not commit.
    store.SetInt("a", 1);
    store.DeleteKey("missing");
    store.Flush();
    EXPECT_EQ(store.CommitCount(), start + 1);

    store.DeleteAll();
    store.SetInt("z", 26);
    store.Flush();
    EXPECT_EQ(store.CommitCount(), start + 2);
}

TEST_F(SettingsStoreTest, FailedFlushIsReportedOnceAndTriedAgain) {
    SettingsStore& store = Restart();
    store.SetInt("a", 1);
    // Puts the table and a = 1 on disk before the lock is taken, so that only the later flushes
    // fail.
    store.Flush();

    // Another connection holding the write lock, as a second copy of the game would.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    LogCapture log;
    store.SetInt("a", 2);
    store.Flush();
    store.SetInt("b", 3);
    store.Flush();
    // Two flushes failed, but the second adds no line to the log.
    EXPECT_EQ(ErrorCount(log), 1);
    EXPECT_EQ(log.Lines().size(), 1u);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // No value has changed since the failed flushes. a = 2 and b = 3 are still pending from them,
    // and this flush can write both now that the lock is gone.
    store.Flush();
    SettingsStore& reopened = Restart();
    EXPECT_EQ(reopened.GetInt("a", 0), 2);
    EXPECT_EQ(reopened.GetInt("b", 0), 3);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(SettingsStoreTest, UnwritableFolderKeepsValuesInMemory) {
    // A regular file in the folder's place stops every user, root included, which permission bits
    // would not do.
    std::ofstream(folder.Path() / "blocker") << "a file where the folder should be";
    const std::filesystem::path unreachable = folder.Path() / "blocker" / "settings.db";
    LogCapture log;
    SettingsStore store(unreachable);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find(unreachable.string()), std::string::npos) << log.Lines()[0].text;
    EXPECT_FALSE(store.IsPersistent());

    store.SetInt("SelectedLevel", 4);
    store.Flush();
    EXPECT_EQ(store.GetInt("SelectedLevel", 1), 4);
    EXPECT_EQ(log.Lines().size(), 1u);
}

// The data folder cleared while the game runs: what was stored and what came after are written anew.
TEST_F(SettingsStoreTest, AFileRemovedWhileOpenIsMadeAgainWithEveryValue) {
    const std::filesystem::path data = folder.Path() / "data";
    const std::filesystem::path inData = data / "settings.db";
    LogCapture log;
    {
        SettingsStore store(inData);
        store.SetInt("SelectedLevel", 4);
        store.Flush();
        // The store still has the file open, and on POSIX systems writes to a removed file go on
        // succeeding. The loss therefore has to be noticed by other means than a failed write.
        std::filesystem::remove_all(data);
        store.SetInt("Coins", 300);
        store.Flush();
        // The 2 values are SelectedLevel, already stored in the removed file, and Coins, still
        // pending.
        EXPECT_EQ(log.Count("Stored settings file " + inData.string() +
                            " was removed while the game ran; writing the 2 values held to a new one"),
                  1);
    }
    SettingsStore reopened(inData);
    // This value was flushed before the removal, so the new file can only have got it from the
    // store's memory.
    EXPECT_EQ(reopened.GetInt("SelectedLevel", 1), 4);
    EXPECT_EQ(reopened.GetInt("Coins", 0), 300);
    EXPECT_EQ(log.Lines().size(), 1u);

    // A file where the folder was: nothing can be made, and the values stay in memory.
    std::filesystem::remove_all(data);
    std::ofstream(data) << "a file where the folder should be";
    reopened.SetInt("Coins", 400);
    reopened.Flush();
    EXPECT_FALSE(reopened.IsPersistent());
    EXPECT_EQ(reopened.GetInt("Coins", 0), 400);
    // The log spans the whole test, so this one error is the total for both removals.
    EXPECT_EQ(ErrorCount(log), 1);
}

// A pipe where the file should be would hold the first read for ever; the child is stopped if it waits.
TEST_F(SettingsStoreTest, APipeInTheFilesPlaceIsNotWaitedOn) {
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // SIGALRM ends the child by default, so a store that waits on the pipe shows up in the
        // parent as a signal and not as a hanging test run.
        alarm(10);
        LogCapture log;
        SettingsStore store(file);
        store.SetInt("Coins", 300);
        store.Flush();
        const bool said =
            log.Lines().size() == 1 && log.Lines()[0].text.find("(it is not a file)") != std::string::npos;
        // _exit ends the child at once, so it neither goes on with the parent's remaining tests
        // nor runs its exit handlers. The result travels in the exit code, as failures recorded
        // here would not reach the parent.
        _exit(!store.IsPersistent() && store.GetInt("Coins", 0) == 300 && said ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "stopped by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A full disk, as a file size limit of 0 makes it: no file may grow, not even the journal's.
TEST_F(SettingsStoreTest, FullDiskKeepsTheStoredProgressAndSaysSoOnce) {
    {
        SettingsStore store(file);
        store.SetInt("SelectedLevel", 4);
        // Closing the store at the end of this block writes both values, and it has to happen
        // before the fork.
        store.SetInt("Coins", 250);
    }
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The signal's default action would end the child. Ignored, it lets the write fail with an
        // error the store can handle.
        signal(SIGXFSZ, SIG_IGN);
        rlimit none{0, 0};
        // The limit holds for a whole process, and an ordinary one cannot raise its hard limit
        // again, so it is set only in the child.
        setrlimit(RLIMIT_FSIZE, &none);
        LogCapture log;
        SettingsStore full(file);
        full.SetInt("Coins", 300);
        full.Flush();
        // The 4 was read from the file and the 300 is held in memory only.
        const bool kept = full.GetInt("SelectedLevel", 1) == 4 && full.GetInt("Coins", 0) == 300;
        const bool once = log.Lines().size() == 1 &&
                          log.Lines()[0].text.find(
                              "read the 2 stored values and keeping changes in memory") != std::string::npos;
        _exit(!full.IsPersistent() && kept && once ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The file was never touched.
    EXPECT_EQ(Restart().GetInt("Coins", 0), 250);
}

// ---- Damaged files ----

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The ASSERTs return from this function alone. The caller learns of a failure through
// HasFatalFailure.
void Execute(const std::filesystem::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A real store, closed, then altered behind its back.
void MakeStore(const std::filesystem::path& path, int keys) {
    // The store is closed on return, so the file is complete when a damage function alters it.
    SettingsStore store(path);
    for (int i = 0; i < keys; ++i) store.SetInt("key" + std::to_string(i), i);
}

struct Damage {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
};

// GoogleTest finds this by its name and argument type and prints the damage's name in place of raw
// bytes.
void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

const Damage kDamages[] = {
    {"Garbage", [](const auto& path) { WriteAll(path, std::string(5000, '\x9c') + "not a database"); }},
    {"TornHeader",
     [](const auto& path) {
         // The length of 16 keeps the NUL that ends SQLite's magic text. With the 84 bytes after
         // it this makes 100, exactly a database header and nothing more.
         WriteAll(path, std::string("SQLite format 3\0", 16) + std::string(84, '\xff'));
     }},
    {"ForeignDatabase",
     [](const auto& path) {
         Execute(path, "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1)");
     }},
    {"OtherLayout", [](const auto& path) { Execute(path, "CREATE TABLE settings (key TEXT, value TEXT)"); }},
    {"TextValue",
     [](const auto& path) {
         MakeStore(path, 3);
         // SQLite keeps text that does not read as a number as text, even in an integer column.
         Execute(path, "UPDATE settings SET value = 'seven' WHERE key = 'key1'");
     }},
    {"ValueBeyond32Bits",
     [](const auto& path) {
         MakeStore(path, 3);
         // SQLite integers have 64 bits, so this is stored intact although it is above INT32_MAX,
         // 2147483647.
         Execute(path, "UPDATE settings SET value = 5000000000 WHERE key = 'key1'");
     }},
    {"CorruptPage",
     [](const auto& path) {
         // Enough keys to push the file past the 8192 bytes needed below.
         MakeStore(path, 1000);
         std::string bytes = ReadAll(path);
         ASSERT_GT(bytes.size(), 8192u);
         // Overwrites bytes 4096 to 8191 and leaves the start of the file, with its header, as it
         // was, so the file still looks like a database.
         bytes.replace(4096, 4096, std::string(4096, '\x5a'));
         WriteAll(path, bytes);
     }},
};

class DamagedSettingsTest : public SettingsStoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedSettingsTest, IsReportedOnceMovedAsideAndReplacedByDefaults) {
    GetParam().make(file);
    // A failed ASSERT in a damage function does not stop this test, and going on would examine a
    // file that was not damaged as intended.
    if (HasFatalFailure()) return;
    // Read before the store opens the file, since opening moves it aside.
    const std::string damagedBytes = ReadAll(file);
    {
        LogCapture log;
        SettingsStore& store = Restart();
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_NE(log.Lines()[0].text.find(file.string()), std::string::npos) << log.Lines()[0].text;
        EXPECT_TRUE(store.IsPersistent());
        // The altered stores did hold key1, so this shows that nothing is carried over from them.
        EXPECT_FALSE(store.HasKey("key1"));
        EXPECT_EQ(store.GetInt("SelectedLevel", 1), 1);
        store.SetInt("SelectedLevel", 5);
    }

    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        const std::string name = entry.path().filename().string();
        // SQLite's side files may lie next to the moved database under the same name, and only the
        // database itself is counted.
        if (name.starts_with("settings.db.damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm")) {
            aside.push_back(entry.path());
        }
    }
    ASSERT_EQ(aside.size(), 1u);
    // Compared inside EXPECT_TRUE so that a failure does not print thousands of raw bytes.
    EXPECT_TRUE(ReadAll(aside[0]) == damagedBytes) << "the moved file differs from the damaged one";

    LogCapture log;
    SettingsStore& reopened = Restart();
    // The replacement must open without complaint, or each start would move another file aside.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(reopened.GetInt("SelectedLevel", 1), 5);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedSettingsTest, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
