#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldBuilder.h"
#include "engine/core/Routine.h"

// Reports level start, completion and failure to the product-analytics service, and owns the switch
// for the whole program's log output.
class AnalyticsManager : public Engine::Component {
public:
    // Applied to the engine's log when the component is created.
    bool isLogEnabled = true;

    static void Describe(Engine::FieldBuilder<AnalyticsManager>& f) {
        f.Field("isLogEnabled", &AnalyticsManager::isLogEnabled);
    }

    // The first AnalyticsManager created.
    static AnalyticsManager* Instance() { return _instance.Get(); }
    static void SetInstance(AnalyticsManager* instance) { _instance = instance; }

    void Awake() override;
    void Start() override;

    void TrackAnalytics();
    // These use no state of a manager and report whether or not one exists.
    static void TrackAnalytics_LevelCompletes();
    static void TrackAnalytics_LevelFails();

private:
    Engine::Routine GADelay();

    static inline Engine::Ref<AnalyticsManager> _instance;
};
