/*
 * Starts the network: reloads the settings, builds the adapters' status from them and reports it
 * after the configured delay.
 */
#include "sdk/adnetwork/MobileAds.h"

#include "sdk/adnetwork/AdNetworkSystem.h"

namespace LocalAds {

void MobileAds::Initialize(std::function<void(InitializationStatus)> initCompleteAction) {
    AdNetworkSystem& system = AdNetworkSystem::Get();
    // Must come first, since both the adapters and the delay are read from the settings.
    system.ReloadSettings();
    std::map<std::string, AdapterStatus> adapters;
    for (const auto& [name, ready] : system.Settings().adapters) {
        adapters[name] = ready ? AdapterStatus{AdapterState::Ready, "Ready."}
                               : AdapterStatus{AdapterState::NotReady, "Timed out waiting for the adapter."};
    }
    // The status is fixed now, so settings changed during the delay don't affect it.
    system.Post(system.Settings().initLatencySeconds, [initCompleteAction = std::move(initCompleteAction),
                                                       status = InitializationStatus(std::move(adapters))] {
        // Initialising without a callback is allowed.
        if (initCompleteAction) initCompleteAction(status);
    });
}

}  // namespace LocalAds
