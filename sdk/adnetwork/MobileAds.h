#pragma once

#include <functional>

#include "sdk/adnetwork/InitializationStatus.h"
#include "sdk/adnetwork/RequestConfiguration.h"

namespace LocalAds {

// The network as a whole. The local network reads adnetwork.json from the data folder when it is
// initialised and delivers every callback on the main thread, from the frame pump.
class MobileAds {
public:
    static void SetRaiseAdEventsOnMainThread(bool raiseOnMainThread) {
        _raiseOnMainThread = raiseOnMainThread;
    }
    static bool RaiseAdEventsOnMainThread() { return _raiseOnMainThread; }
    static void SetRequestConfiguration(RequestConfiguration configuration) {
        _configuration = configuration;
    }
    static RequestConfiguration GetRequestConfiguration() { return _configuration; }
    // Every call completes, after the settings' initialisation latency, with the adapters' states.
    static void Initialize(std::function<void(InitializationStatus)> initCompleteAction);

private:
    static inline bool _raiseOnMainThread = false;
    static inline RequestConfiguration _configuration;
};

}  // namespace LocalAds
