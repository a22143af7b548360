/*
 * Turns a record into one timestamped JSON line and appends it to a file in the data folder. The
 * line's time and keys are put together before the lock is taken; one process-wide mutex then
 * covers the write, so that lines from different threads do not mix. A failed write is logged and
 * not tried again.
 */
#include "sdk/analytics/JsonLinesFile.h"

#include <chrono>
#include <ctime>
#include <mutex>

#include "engine/core/DataFolder.h"
#include "engine/core/FileAccess.h"
#include "engine/core/Log.h"

namespace LocalAnalytics {

namespace {

std::string UtcNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // Milliseconds within the current second: a count of 1700000000123 gives 123, printed as
    // ".123Z".
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    // Fills a struct owned by the caller, where gmtime would share one buffer between threads;
    // this runs before the file lock is taken.
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    char withMillis[40];
    std::snprintf(withMillis, sizeof withMillis, "%s.%03dZ", text, static_cast<int>(millis));
    return withMillis;
}

// Both SDKs may write from different threads.
std::mutex& FileMutex() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace

void JsonLinesFile::Append(const nlohmann::ordered_json& record) const {
    nlohmann::ordered_json line;
    line["time"] = UtcNow();
    // Insertion order is kept, so "time" leads. A record with its own "time" key would replace the
    // stamp's value but not its place.
    for (const auto& [key, value] : record.items()) line[key] = value;
    const auto path = Engine::DataFolder::Path() / _fileName;
    std::lock_guard lock(FileMutex());
    if (std::string error = Engine::FileAccess::Append(path, line.dump() + '\n'); !error.empty()) {
        Engine::Log::Error("analytics: " + path.string() + ": " + error);
    }
}

}  // namespace LocalAnalytics
