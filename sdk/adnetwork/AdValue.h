#pragma once

#include <cstdint>
#include <string>

namespace LocalAds {

// Revenue of one paid event, in millionths of the currency unit.
struct AdValue {
    int64_t Value = 0;
    std::string CurrencyCode;
};

}  // namespace LocalAds
