/*
 * Answers the dependency check from a settings file. The status is read first, on the calling
 * thread, and then handed to the continuation on a thread of its own. A file that cannot be read
 * or has the wrong shape is logged and counts as Available, so a bad setting does not stop the
 * check from completing.
 */
#include "sdk/analytics/MobileAnalyticsApp.h"

#include <nlohmann/json.hpp>

#include "engine/core/DataFolder.h"
#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"

namespace LocalAnalytics {

MobileAnalyticsApp* MobileAnalyticsApp::DefaultInstance() {
    // Built on the first call; later calls return the same object.
    static MobileAnalyticsApp app;
    return &app;
}

std::filesystem::path MobileAnalyticsApp::SettingsFile() {
    return Engine::DataFolder::Path() / "analytics.json";
}

DependencyStatus MobileAnalyticsApp::ReadDependencyStatus() {
    std::error_code missing;
    // The link itself is examined, not its target, so a dangling link goes on to the read instead
    // of passing silently as a missing file. The error_code overload keeps a failed lookup from
    // throwing.
    if (!std::filesystem::exists(std::filesystem::symlink_status(SettingsFile(), missing))) {
        return DependencyStatus::Available;
    }
    nlohmann::json root;
    if (std::string error = Engine::JsonFile::ReadData(SettingsFile(), root); !error.empty()) {
        Engine::Log::Error("analytics settings " + error + "; using the defaults");
        return DependencyStatus::Available;
    }
    // Exactly one key is accepted: {"dependencyStatus": "Available", "x": 1} has size 2 and falls
    // through to the error below.
    if (root.is_object() && root.size() == 1 && root.contains("dependencyStatus") &&
        root["dependencyStatus"].is_string()) {
        const std::string wanted = root["dependencyStatus"].get<std::string>();
        // Compares the text with each status name in turn, which needs the enumeration to run
        // without gaps from 0. An unknown name leaves the loop and is reported below.
        for (int i = 0; i <= static_cast<int>(DependencyStatus::UnavailableOther); ++i) {
            auto status = static_cast<DependencyStatus>(i);
            if (wanted == DependencyStatusName(status)) return status;
        }
    }
    Engine::Log::Error(
        "analytics settings " + SettingsFile().string() +
        ": expected {\"dependencyStatus\": \"Available\"} or another status name; using the defaults");
    return DependencyStatus::Available;
}

std::future<void> MobileAnalyticsApp::CheckAndFixDependenciesAsync(
    std::function<void(DependencyStatus)> continuation) {
    // Read here, on the caller's thread; only the continuation runs on the worker.
    DependencyStatus status = ReadDependencyStatus();
    // The launch policy forces a separate thread. The future from std::async blocks in its
    // destructor, so a caller that discards it waits until the continuation has finished.
    return std::async(std::launch::async, [status, continuation = std::move(continuation)] {
        if (continuation) continuation(status);
    });
}

}  // namespace LocalAnalytics
