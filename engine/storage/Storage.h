#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace Engine {

// The stored settings: named int32 values that outlive the run. Reads and writes are in memory;
// the frame loop calls Flush at the end of every frame, so a killed game loses at most that frame's writes.
// The first use without Open opens settings.db in the data folder. Main thread only.
class Storage {
public:
    // Flushes and closes the store in use, if any, first.
    static void Open(const std::filesystem::path& file);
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
};

}  // namespace Engine
