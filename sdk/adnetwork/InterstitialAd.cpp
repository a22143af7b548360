/*
 * Loads and shows interstitial ads through the shared full-screen code. With no reward callback
 * passed, a finished countdown counts as shown, not as a reward.
 */
#include "sdk/adnetwork/InterstitialAd.h"

namespace LocalAds {

void InterstitialAd::Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback) {
    LoadFormat<InterstitialAd>(
        AdFormat::Interstitial, adUnitId, request, std::move(callback), [](ResponseInfo info) {
            return std::shared_ptr<InterstitialAd>(new InterstitialAd(std::move(info)));
        });
}

void InterstitialAd::Show() {
    Present(nullptr);
}

}  // namespace LocalAds
