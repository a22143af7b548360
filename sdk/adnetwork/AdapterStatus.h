/*
 * Pairs an adapter's readiness with a description; the default is not ready.
 */
#pragma once

#include <string>

namespace LocalAds {

enum class AdapterState { NotReady = 0, Ready = 1 };

struct AdapterStatus {
    AdapterState InitializationState = AdapterState::NotReady;
    std::string Description;
};

}  // namespace LocalAds
