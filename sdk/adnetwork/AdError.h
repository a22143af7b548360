#pragma once

#include <string>

namespace LocalAds {

// Why a load or a show failed.
struct AdError {
    int Code = 0;
    std::string Message;

    std::string ToString() const;
};

}  // namespace LocalAds
