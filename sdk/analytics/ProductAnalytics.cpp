/*
 * Records initialisation and progression steps as lines in the product-analytics file. Initialize
 * sets a static flag, and each progression line carries the flag's value at the time it is
 * written.
 */
#include "sdk/analytics/ProductAnalytics.h"

#include "sdk/analytics/JsonLinesFile.h"

namespace LocalAnalytics {

namespace {

const char* StatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
        case ProgressionStatus::Undefined:
            break;
    }
    // Reached by Undefined and by a number outside the enumeration. Having no default label lets a
    // compiler warn when a new status lacks a case.
    return "Undefined";
}

}  // namespace

// A second call leaves the flag set and records another "initialize" line.
void ProductAnalytics::Initialize() {
    _initialized = true;
    JsonLinesFile(FileName).Append({{"event", "initialize"}});
}

void ProductAnalytics::AddProgressionEvent(ProgressionStatus status, const std::string& progression01) {
    // Each inner pair starts with a string, so the list becomes a JSON object with its keys in the
    // order written.
    JsonLinesFile(FileName).Append({{"event", "progression"},
                                    {"status", StatusName(status)},
                                    {"progression01", progression01},
                                    {"initialized", _initialized}});
}

}  // namespace LocalAnalytics
