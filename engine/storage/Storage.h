#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/WorldConfig.h"

namespace Engine {

// The stored settings: named int32 values that outlive the run. Reads and writes are in memory;
// the frame loop calls Flush at the end of every frame, so a killed game loses at most that frame's writes.
// The first use without Open opens the store the current world's configuration names (settings.db in
// the data folder unless it names memory). Main thread only.
class Storage {
public:
    // The SQLite store in `file`. Flushes and closes the store in use, if any, first.
    static void Open(const std::filesystem::path& file);
    // The store the backend names: settings.db in the data folder, or one in memory for this run only.
    static void Open(SettingsBackend backend);
    // Flushes.
    static void Close();
    static bool IsOpen();

    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static void SetInt(std::string_view key, int32_t value);
    static bool HasKey(std::string_view key);
    // Every stored value by name.
    static const std::map<std::string, int32_t, std::less<>>& Values();
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes the changes since the last flush in one transaction.
    static void Flush();

    // Increases with every write, delete and store opened or closed: a reader that saw the same count
    // may keep what it read.
    static uint64_t Changes() { return _changes; }

private:
    static inline uint64_t _changes = 0;
};

}  // namespace Engine
