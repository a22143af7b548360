#pragma once

#include <string>
#include <vector>

#include "sdk/analytics/Parameter.h"

namespace LocalAnalytics {

// The mobile-analytics SDK's events, recorded in mobile-analytics.jsonl with their parameters in order.
class MobileAnalytics {
public:
    static constexpr const char* FileName = "mobile-analytics.jsonl";
    static constexpr const char* EventLevelStart = "level_start";
    static constexpr const char* EventLevelUp = "level_up";
    static constexpr const char* EventLevelEnd = "level_end";
    static constexpr const char* ParameterLevel = "level";

    static void LogEvent(const std::string& name, const std::vector<Parameter>& parameters = {});
};

}  // namespace LocalAnalytics
