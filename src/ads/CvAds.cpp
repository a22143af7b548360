/*
 * Translates the game's requests for ads into requests to the ad-network manager. They come as
 * direct calls or as bus records through OnCvEvent, and both ways end in the same show methods,
 * which first make sure Init has run. While enabled, the facade also passes its shown callbacks on
 * to the units and turns each rewarded load into a bus notice.
 */
#include "src/ads/CvAds.h"

#include "engine/core/World.h"
#include "src/ads/CvGoogleAds.h"
#include "src/ads/CvGoogleAdsEvent.h"
#include "src/tools/events/RegisterEvent.h"

using Corvane::Tools::CvAction;
using Corvane::Tools::Events::RegisterEvent;

CvAds::~CvAds() {
    StopListening();
}

void CvAds::Awake() {
    CvPersistentSingleton<CvAds>::Awake();
    Init();
}

void CvAds::OnEnable() {
    RegisterEvent::CvEventStartListening<CvAdsEvent>(this);
    _rewardedAvailableSubscription = CvGoogleAds::OnRewardedLoad.Add(&CvAdsEvent::RewardedAdAvailable);
    // Copies the callbacks present at this moment, so one added to the facade's events later is
    // not relayed until the next enable. Each target and id is kept for removal.
    auto relay = [this](const CvAction& from, CvAction& to) {
        for (const CvAction::Callback& callback : from.Callbacks())
            _relayed.emplace_back(&to, to.Add(callback));
    };
    // OnAdShown goes to both units, so a callback added there runs for either kind of ad.
    relay(OnAdShown, CvGoogleInterstitial::OnAdShown);
    relay(OnAdShown, CvGoogleRewarded::OnAdShown);
    relay(OnInterstitialAdShown, CvGoogleInterstitial::OnAdShown);
    relay(OnRewardedAdShown, CvGoogleRewarded::OnAdShown);
}

void CvAds::OnDisable() {
    StopListening();
}

// Can run twice, from OnDisable and then from the destructor; the second pass finds an empty list
// and an id of 0.
void CvAds::StopListening() {
    RegisterEvent::CvEventStopListening<CvAdsEvent>(this);
    CvGoogleAds::OnRewardedLoad.Remove(_rewardedAvailableSubscription);
    _rewardedAvailableSubscription = 0;
    for (auto& [action, id] : _relayed) action->Remove(id);
    _relayed.clear();
}

void CvAds::Init() {
    if (_initialized || !googleAdsTemplate) return;
    Engine::Instantiate(googleAdsTemplate.Get());
    // Set only after Instantiate returns, so an exception there leaves the next call to try again.
    _initialized = true;
}

void CvAds::ShowInterstitial() {
    Init();
    if (CvGoogleAds::Instance()->IsInterstitialAvailable()) CvGoogleAdsEvent::ShowInterstitialAd();
}

void CvAds::ShowRewarded(std::function<void()> onSuccess, std::function<void()> onFail) {
    Init();
    // Posted without an availability check, unlike the interstitial, so that a missing ad is still
    // answered through onFail.
    CvGoogleAdsEvent::ShowRewardedAd(std::move(onSuccess), std::move(onFail));
}

bool CvAds::IsInterstitialAvailable() {
    Init();
    return CvGoogleAds::Instance()->IsInterstitialAvailable();
}

bool CvAds::IsRewardedAvailable() {
    Init();
    return CvGoogleAds::Instance()->IsRewardedAvailable();
}

void CvAds::OnCvEvent(CvAdsEvent cvEventData) {
    switch (cvEventData.Event) {
        case CvAdEvents::ShowRewarded:
            ShowRewarded(cvEventData.OnSuccess, cvEventData.OnFail);
            return;
        case CvAdEvents::ShowInterstitial:
            ShowInterstitial();
            return;
        // This notice starts from the facade's own subscription and comes back to it as a
        // listener, so there is nothing to do.
        case CvAdEvents::RewardAdAvailable:
            return;
    }
}
