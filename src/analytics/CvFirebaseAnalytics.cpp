/*
 * Sends level events to the mobile-analytics service, then calls the base version of the same
 * moment for its optional trace line. Start also launches a dependency check, whose callback
 * publishes the application object through _app.
 */
#include "src/analytics/CvFirebaseAnalytics.h"

#include <string>

#include "engine/core/Log.h"
#include "sdk/analytics/MobileAnalytics.h"
#include "src/analytics/AnalyticsLevel.h"

using LocalAnalytics::MobileAnalytics;

void CvFirebaseAnalytics::Start() {
    CvAnalyticsBase<CvFirebaseAnalytics>::Start();
    // The callback uses this object from the worker thread; keeping the future as a member makes
    // destruction wait for it.
    _dependencyCheck = LocalAnalytics::MobileAnalyticsApp::CheckAndFixDependenciesAsync(
        [this](LocalAnalytics::DependencyStatus status) {
            if (status == LocalAnalytics::DependencyStatus::Available) {
                _app = LocalAnalytics::MobileAnalyticsApp::DefaultInstance();
            } else {
                // _app stays null on this path, so App() keeps returning null.
                Engine::Log::Error(std::string("Could not resolve all Firebase dependencies: ") +
                                   LocalAnalytics::DependencyStatusName(status));
            }
        });
}

void CvFirebaseAnalytics::LevelStart() {
    MobileAnalytics::LogEvent(MobileAnalytics::EventLevelStart,
                              {{MobileAnalytics::ParameterLevel, AnalyticsLevel::Current()}});
    CvAnalyticsBase<CvFirebaseAnalytics>::LevelStart();
}

void CvFirebaseAnalytics::LevelComplete() {
    // Completion goes out as the level-up event with success 1, while LevelFailed uses the
    // level-end event with success 0.
    MobileAnalytics::LogEvent(
        MobileAnalytics::EventLevelUp,
        {{SuccessParameter, 1}, {MobileAnalytics::ParameterLevel, AnalyticsLevel::Current()}});
    CvAnalyticsBase<CvFirebaseAnalytics>::LevelComplete();
}

void CvFirebaseAnalytics::LevelFailed() {
    MobileAnalytics::LogEvent(
        MobileAnalytics::EventLevelEnd,
        {{SuccessParameter, 0}, {MobileAnalytics::ParameterLevel, AnalyticsLevel::Current()}});
    CvAnalyticsBase<CvFirebaseAnalytics>::LevelFailed();
}
