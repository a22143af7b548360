#pragma once

#include <atomic>
#include <future>

#include "sdk/analytics/MobileAnalyticsApp.h"
#include "src/analytics/CvAnalyticsBase.h"

// Reports level start, completion and failure to the mobile-analytics service.
class CvFirebaseAnalytics : public Corvane::Tools::CvAnalyticsBase<CvFirebaseAnalytics> {
public:
    static constexpr const char* SuccessParameter = "success";

    // The service's application object; absent until the dependency check succeeded.
    LocalAnalytics::MobileAnalyticsApp* App() const { return _app.load(); }

    void Start() override;
    void LevelStart() override;
    void LevelComplete() override;
    void LevelFailed() override;

private:
    // Written by the dependency check's worker thread.
    std::atomic<LocalAnalytics::MobileAnalyticsApp*> _app{nullptr};
    // Declared last so that it is destroyed first: its destructor waits for the worker.
    std::future<void> _dependencyCheck;
};
