#pragma once

#include <set>
#include <string>

namespace LocalAds {

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };

// One load request as the network received it; tests and the debug overlay read these.
struct AdLoadRecord {
    AdFormat format = AdFormat::Banner;
    std::string adUnitId;
    std::set<std::string> keywords;
};

}  // namespace LocalAds
