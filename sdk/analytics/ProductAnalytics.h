#pragma once

#include <string>

#include "sdk/analytics/ProgressionStatus.h"

namespace LocalAnalytics {

// The product-analytics SDK: progression events, recorded in product-analytics.jsonl.
class ProductAnalytics {
public:
    static constexpr const char* FileName = "product-analytics.jsonl";

    static void Initialize();
    static bool IsInitialized() { return _initialized; }
    // Events sent before Initialize are recorded too, marked as such.
    static void AddProgressionEvent(ProgressionStatus status, const std::string& progression01);

private:
    static inline bool _initialized = false;
};

}  // namespace LocalAnalytics
