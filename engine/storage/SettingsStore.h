#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

// Named int32 values read and written in memory and kept in one SQLite file.
// Changes reach the file only on Flush, all of them in one transaction.
// A damaged file is moved aside (never deleted) and replaced by a fresh one; a file that cannot be
// written is read as it is and the store goes on in memory only. Either is reported as one error line.
// A file removed while the store is open is made again, with every value held, at the next flush.
class SettingsStore {
public:
    explicit SettingsStore(const std::filesystem::path& file);
    // A store in memory only, for runs that keep nothing (tests that do not test persistence).
    SettingsStore() = default;
    // Flushes.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    int32_t GetInt(std::string_view key, int32_t defaultValue) const;
    void SetInt(std::string_view key, int32_t value);
    bool HasKey(std::string_view key) const;
    const std::map<std::string, int32_t, std::less<>>& Values() const { return _values; }
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the changes since the last flush; does nothing when there are none.
    // A failed write is reported once and tried again on the next flush.
    void Flush();

    const std::filesystem::path& File() const { return _file; }
    // False when the store lives in memory only.
    bool IsPersistent() const { return _db != nullptr; }
    // Commits on this store's connection, so that tests can see one transaction per flush.
    int CommitCount() const { return _commits; }

private:
    enum class Fault { None, Damaged, Unwritable };
    struct Problem {
        Fault fault = Fault::None;
        std::string text;
    };

    void Start();
    // A pipe or a device in the file's place would hold the first read for ever; a folder cannot be opened.
    bool IsFileOrMissing() const;
    // The file is gone from its folder (the data folder cleared while the game runs).
    bool FileWasRemoved() const;
    // Makes the file anew and marks every value held for writing; in memory only if it cannot.
    void StartAgain();
    Problem Connect();
    // Loads what the file holds without writing to it; says what it read, for the log.
    std::string ReadOnly();
    Problem CheckLayout();
    Problem Load();
    Problem Prepare();
    Problem FromDatabase() const;
    void Disconnect();
    bool WriteChanges();
    // Renames the file and its journal files; returns the new name, or empty with the reason in error.
    std::filesystem::path MoveAside(std::string& error) const;

    std::filesystem::path _file;
    std::map<std::string, int32_t, std::less<>> _values;
    // Keys written or deleted since the last flush; a key absent from _values is to be deleted.
    std::set<std::string, std::less<>> _dirty;
    bool _clearAll = false;
    bool _writeFailing = false;
    int _commits = 0;

    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _deleteAll = nullptr;
};

}  // namespace Engine
