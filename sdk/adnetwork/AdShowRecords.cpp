/*
 * Appends one JSON line for an ad's outcome, turning the format and outcome into readable names
 * first.
 */
#include "sdk/adnetwork/AdShowRecords.h"

#include "sdk/analytics/JsonLinesFile.h"

namespace LocalAds {

const char* AdShowRecords::OutcomeName(AdOutcome outcome) {
    switch (outcome) {
        case AdOutcome::Shown:
            return "shown";
        case AdOutcome::ClosedEarly:
            return "closed early";
        case AdOutcome::RewardGranted:
            return "reward granted";
        case AdOutcome::Failed:
            return "failed";
    }
    // Reached with a value outside the enumerators, which is then written as an empty outcome.
    return "";
}

void AdShowRecords::Append(AdFormat format, const std::string& adUnitId, AdOutcome outcome) {
    // Constructed on the first call and shared by later ones.
    static const LocalAnalytics::JsonLinesFile file(FileName);
    file.Append({{"format", FormatName(format)}, {"unit", adUnitId}, {"outcome", OutcomeName(outcome)}});
}

}  // namespace LocalAds
