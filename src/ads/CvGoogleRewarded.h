#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/FieldBuilder.h"
#include "sdk/adnetwork/RewardedAd.h"
#include "src/tools/CvAction.h"

// The rewarded unit: like the interstitial unit, and it tells the requester whether the reward was
// earned. Owned by the ad-network manager through a shared pointer.
class CvGoogleRewarded : public std::enable_shared_from_this<CvGoogleRewarded> {
public:
    std::string adUnitId = "ca-app-pub-3940256099942544/5224354917";

    // Raised when the network reports revenue for a shown ad.
    static inline Corvane::Tools::CvAction OnAdShown;
    // Raised after each successful load.
    Corvane::Tools::CvAction OnAdLoad;
    // The fail callback of the latest show request.
    std::function<void()> OnAdFail;

    static void Describe(Engine::FieldBuilder<CvGoogleRewarded>& f) {
        f.Field("adUnitId", &CvGoogleRewarded::adUnitId);
    }

    void LoadRewardedAd();
    bool CanShowAd() const;
    void ShowRewardedAd(std::function<void()> onSuccess, std::function<void()> onFail);

private:
    void OnLoaded(std::shared_ptr<LocalAds::RewardedAd> ad, std::optional<LocalAds::AdError> error);
    void RegisterEventHandlers(LocalAds::RewardedAd& ad);

    std::shared_ptr<LocalAds::RewardedAd> _rewardedAd;
};
