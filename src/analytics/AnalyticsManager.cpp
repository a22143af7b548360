/*
 * Starts the product-analytics service shortly after the component starts, and sends it a
 * progression event for each reported level start, completion or failure, labelled with the
 * current level number.
 */
#include "src/analytics/AnalyticsManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "sdk/analytics/ProductAnalytics.h"
#include "src/analytics/AnalyticsLevel.h"

using Engine::Log;
using LocalAnalytics::ProductAnalytics;
using LocalAnalytics::ProgressionStatus;

void AnalyticsManager::Awake() {
    // Only an empty reference is filled, so a later manager does not replace the first.
    if (!_instance) _instance = this;
    Engine::DontDestroyOnLoad(&GetGameObject());
    Log::SetEnabled(isLogEnabled);
}

void AnalyticsManager::Start() {
    StartRoutine(GADelay());
}

Engine::Routine AnalyticsManager::GADelay() {
    // The wait runs in scaled game time, so a pause also delays the initialisation.
    co_await Engine::WaitSeconds(1);
    ProductAnalytics::Initialize();
}

void AnalyticsManager::TrackAnalytics() {
    // With a stored level of 7 the label is "LevelNo7".
    ProductAnalytics::AddProgressionEvent(ProgressionStatus::Start,
                                          "LevelNo" + std::to_string(AnalyticsLevel::Current()));
    Log::Info("track");
}

void AnalyticsManager::TrackAnalytics_LevelCompletes() {
    ProductAnalytics::AddProgressionEvent(ProgressionStatus::Complete,
                                          "LevelNo:" + std::to_string(AnalyticsLevel::Current()));
    Log::Info("complet");
}

void AnalyticsManager::TrackAnalytics_LevelFails() {
    ProductAnalytics::AddProgressionEvent(ProgressionStatus::Fail,
                                          "LevelNo" + std::to_string(AnalyticsLevel::Current()));
    Log::Info("fail");
}
