#pragma once

#include <filesystem>
#include <functional>
#include <future>

#include "sdk/analytics/DependencyStatus.h"

namespace LocalAnalytics {

// The mobile-analytics SDK's application object and its dependency check. The check's outcome is read
// from analytics.json in the data folder ({"dependencyStatus": "UnavailableMissing"}); Available when
// the file is missing.
class MobileAnalyticsApp {
public:
    static MobileAnalyticsApp* DefaultInstance();
    // The continuation runs on a worker thread; the returned future waits for it.
    static std::future<void> CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation);

    static std::filesystem::path SettingsFile();

private:
    MobileAnalyticsApp() = default;
    static DependencyStatus ReadDependencyStatus();
};

}  // namespace LocalAnalytics
