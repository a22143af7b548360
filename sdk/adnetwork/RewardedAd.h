#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/adnetwork/AdRequest.h"
#include "sdk/adnetwork/FullScreenAd.h"

namespace LocalAds {

// Grants its reward when the countdown of the shown ad ends.
class RewardedAd final : public FullScreenAd {
public:
    // The ad, or null with the error.
    using LoadCallback = std::function<void(std::shared_ptr<RewardedAd>, std::optional<AdError>)>;

    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
    void Show(std::function<void(Reward)> userRewardEarnedCallback);

private:
    explicit RewardedAd(ResponseInfo info) : FullScreenAd(AdFormat::Rewarded, std::move(info)) {}
};

}  // namespace LocalAds
