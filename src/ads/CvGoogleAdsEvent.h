#pragma once

#include <functional>

#include "src/ads/BannerProperties.h"
#include "src/ads/CvGoogleAdsEvents.h"

// A request to the ad-network manager, posted on the bus. Each request writes its own fields into one
// reusable record and leaves the others as the previous request left them.
class CvGoogleAdsEvent {
public:
    CvGoogleAdsEvents ADEventType = CvGoogleAdsEvents::HideBanner;
    std::function<void()> OnSuccess;
    std::function<void()> OnFail;
    ::BannerProperties BannerProperties;

    static void HideBanner();
    static void UnHideBanner();
    static void ChangeBannerPosition(BannerAdPos bannerPosition);
    static void ShowInterstitialAd();
    static void ShowRewardedAd(std::function<void()> onSuccess, std::function<void()> onFail = {});
    static void RemoveAds();

private:
    static void Publish();
    static CvGoogleAdsEvent _e;
};
