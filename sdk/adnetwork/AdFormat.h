#pragma once

#include <set>
#include <string>

namespace LocalAds {

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };

// As the overlay and the records name it.
inline const char* FormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "Interstitial";
        case AdFormat::Rewarded:
            return "Rewarded";
        case AdFormat::AppOpen:
            return "App open";
        case AdFormat::Banner:
            return "Banner";
    }
    return "";
}

// One load request as the network received it; tests and the debug overlay read these.
struct AdLoadRecord {
    AdFormat format = AdFormat::Banner;
    std::string adUnitId;
    std::set<std::string> keywords;
};

}  // namespace LocalAds
