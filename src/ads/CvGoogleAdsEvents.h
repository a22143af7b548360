/*
 * Kinds of request the ad-network manager's bus record can carry.
 */
#pragma once

#include <cstdint>

enum class CvGoogleAdsEvents : int32_t {
    HideBanner = 0,
    UnHideBanner = 1,
    ChangeBannerPosition = 2,
    ShowInterstitial = 3,
    ShowRewarded = 4,
    RemoveAds = 5,
};
