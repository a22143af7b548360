/*
 * Gives interstitials their typed load callback and a Show without reward, leaving the rest to the
 * base class.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/adnetwork/AdRequest.h"
#include "sdk/adnetwork/FullScreenAd.h"

namespace LocalAds {

class InterstitialAd final : public FullScreenAd {
public:
    // The ad, or null with the error.
    using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)>;

    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
    // Can fail through the failed event, for example while another full-screen ad is up.
    void Show();

private:
    // Private, so that instances come from Load with a response.
    explicit InterstitialAd(ResponseInfo info) : FullScreenAd(AdFormat::Interstitial, std::move(info)) {}
};

}  // namespace LocalAds
