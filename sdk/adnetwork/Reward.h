/*
 * Plain value passed to the callback when a rewarded ad pays out.
 */
#pragma once

#include <string>

namespace LocalAds {

struct Reward {
    std::string Type;
    double Amount = 0;
};

}  // namespace LocalAds
