/*
 * Reads the store on every call, so no cached level goes stale.
 */
#include "src/analytics/AnalyticsLevel.h"

#include "engine/storage/Storage.h"

int AnalyticsLevel::Current() {
    return Engine::Storage::GetInt("SelectedVisualLevel", 1);
}
