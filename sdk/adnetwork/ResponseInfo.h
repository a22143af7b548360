#pragma once

#include <string>

namespace LocalAds {

// Who served an ad.
struct ResponseInfo {
    std::string ResponseId;
    std::string AdUnitId;
    std::string AdapterName;

    std::string ToString() const;
};

}  // namespace LocalAds
