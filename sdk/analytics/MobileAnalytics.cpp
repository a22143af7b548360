/*
 * Packs an event's parameters into one JSON object and appends it, with the event's name, to the
 * mobile-analytics file.
 */
#include "sdk/analytics/MobileAnalytics.h"

#include "sdk/analytics/JsonLinesFile.h"

namespace LocalAnalytics {

void MobileAnalytics::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    // Made an object explicitly, so that an event without parameters records {} and not null.
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const Parameter& parameter : parameters) {
        // Stores whichever type the variant holds, so numbers stay numbers. A repeated name keeps
        // its first position but takes the last value.
        std::visit([&](const auto& value) { values[parameter.Name()] = value; }, parameter.GetValue());
    }
    JsonLinesFile(FileName).Append({{"event", name}, {"parameters", values}});
}

}  // namespace LocalAnalytics
