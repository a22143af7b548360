/*
 * Loads rewarded ads through the shared full-screen path and passes the reward callback on at show
 * time.
 */
#include "sdk/adnetwork/RewardedAd.h"

namespace LocalAds {

void RewardedAd::Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback) {
    LoadFormat<RewardedAd>(AdFormat::Rewarded, adUnitId, request, std::move(callback), [](ResponseInfo info) {
        // Uses new directly because the constructor is private, which std::make_shared could not
        // reach.
        return std::shared_ptr<RewardedAd>(new RewardedAd(std::move(info)));
    });
}

void RewardedAd::Show(std::function<void(Reward)> userRewardEarnedCallback) {
    Present(std::move(userRewardEarnedCallback));
}

}  // namespace LocalAds
