#pragma once

#include <string>

#include "sdk/adnetwork/AdFormat.h"

namespace LocalAds {

enum class AdOutcome { Shown, ClosedEarly, RewardGranted, Failed };

// What players were shown, one JSON line per full-screen ad in adnetwork.jsonl in the data folder, so
// that it can be checked from outside the program: {"time", "format", "unit", "outcome"}.
class AdShowRecords {
public:
    static constexpr const char* FileName = "adnetwork.jsonl";

    AdShowRecords() = delete;

    static void Append(AdFormat format, const std::string& adUnitId, AdOutcome outcome);
    static const char* OutcomeName(AdOutcome outcome);
};

}  // namespace LocalAds
