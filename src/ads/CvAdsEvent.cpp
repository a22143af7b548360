/*
 * Posts requests for the ads facade on the event bus. Each public method fills the one shared
 * record and then publishes it, so a request posted during delivery overwrites the same record.
 */
#include "src/ads/CvAdsEvent.h"

#include "src/tools/events/CvEventManager.h"

CvAdsEvent CvAdsEvent::_e;

void CvAdsEvent::Publish() {
    Corvane::Tools::Events::CvEventManager::TriggerEvent<CvAdsEvent>(_e);
}

void CvAdsEvent::ShowInterstitial(std::function<void()> successCallback, std::function<void()> failCallback) {
    _e.Event = CvAdEvents::ShowInterstitial;
    // Omitted callbacks arrive empty, and assigning them clears those of the previous request.
    _e.OnSuccess = std::move(successCallback);
    _e.OnFail = std::move(failCallback);
    Publish();
}

void CvAdsEvent::ShowRewarded(std::function<void()> successCallback, std::function<void()> failCallback) {
    _e.Event = CvAdEvents::ShowRewarded;
    _e.OnSuccess = std::move(successCallback);
    _e.OnFail = std::move(failCallback);
    Publish();
}

void CvAdsEvent::RewardedAdAvailable() {
    _e.Event = CvAdEvents::RewardAdAvailable;
    Publish();
}
