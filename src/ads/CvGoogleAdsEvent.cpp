/*
 * Posts requests for the ad-network manager on the event bus. Each public method sets the request
 * kind, plus the fields that kind uses, in the shared record and then publishes it. A listener
 * therefore looks at ADEventType first and reads only the fields that belong to it.
 */
#include "src/ads/CvGoogleAdsEvent.h"

#include "src/tools/events/CvEventManager.h"

CvGoogleAdsEvent CvGoogleAdsEvent::_e;

void CvGoogleAdsEvent::Publish() {
    Corvane::Tools::Events::CvEventManager::TriggerEvent<CvGoogleAdsEvent>(_e);
}

void CvGoogleAdsEvent::HideBanner() {
    _e.ADEventType = CvGoogleAdsEvents::HideBanner;
    Publish();
}

void CvGoogleAdsEvent::UnHideBanner() {
    _e.ADEventType = CvGoogleAdsEvents::UnHideBanner;
    Publish();
}

void CvGoogleAdsEvent::ChangeBannerPosition(BannerAdPos bannerPosition) {
    _e.ADEventType = CvGoogleAdsEvents::ChangeBannerPosition;
    // Remains in the record afterwards: after a move to Bottom, a later interstitial request still
    // carries Bottom, which the manager ignores for that kind.
    _e.BannerProperties.BannerPosition = bannerPosition;
    Publish();
}

void CvGoogleAdsEvent::ShowInterstitialAd() {
    _e.ADEventType = CvGoogleAdsEvents::ShowInterstitial;
    Publish();
}

void CvGoogleAdsEvent::ShowRewardedAd(std::function<void()> onSuccess, std::function<void()> onFail) {
    _e.ADEventType = CvGoogleAdsEvents::ShowRewarded;
    _e.OnSuccess = std::move(onSuccess);
    // Assigned even when empty, so that this request cannot run the failure callback of an earlier
    // one.
    _e.OnFail = std::move(onFail);
    Publish();
}

void CvGoogleAdsEvent::RemoveAds() {
    _e.ADEventType = CvGoogleAdsEvents::RemoveAds;
    Publish();
}
