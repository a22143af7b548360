#pragma once

#include <functional>

#include "src/ads/CvAdEvents.h"

// A request to the ads facade, posted on the bus through one reusable record.
class CvAdsEvent {
public:
    CvAdEvents Event = CvAdEvents::ShowInterstitial;
    std::function<void()> OnSuccess;
    std::function<void()> OnFail;

    static void ShowInterstitial(std::function<void()> successCallback = {},
                                 std::function<void()> failCallback = {});
    static void ShowRewarded(std::function<void()> successCallback, std::function<void()> failCallback = {});
    // Leaves the callbacks of the previous request in the record.
    static void RewardedAdAvailable();

private:
    static void Publish();
    static CvAdsEvent _e;
};
