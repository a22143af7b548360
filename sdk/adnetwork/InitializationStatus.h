#pragma once

#include <map>
#include <string>

#include "sdk/adnetwork/AdapterStatus.h"

namespace LocalAds {

// What the network's adapters reported when initialisation completed.
class InitializationStatus {
public:
    explicit InitializationStatus(std::map<std::string, AdapterStatus> adapters)
        : _adapters(std::move(adapters)) {}

    const std::map<std::string, AdapterStatus>& AdapterStatusMap() const { return _adapters; }

private:
    std::map<std::string, AdapterStatus> _adapters;
};

}  // namespace LocalAds
