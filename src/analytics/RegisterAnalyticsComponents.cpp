/*
 * Ties each analytics component type to a fixed string in the engine's registry; a renamed class
 * keeps its registered name until the string changes too.
 */
#include "src/analytics/RegisterAnalyticsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "src/analytics/AdjustSdkInitializer.h"
#include "src/analytics/AnalyticsManager.h"
#include "src/analytics/CvFirebaseAnalytics.h"

void RegisterAnalyticsComponents() {
    Engine::ComponentRegistry::Register<AnalyticsManager>("AnalyticsManager");
    Engine::ComponentRegistry::Register<CvFirebaseAnalytics>("CvFirebaseAnalytics");
    Engine::ComponentRegistry::Register<AdjustSdkInitializer>("AdjustSdkInitializer");
}
