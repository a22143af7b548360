/*
 * Starts the ad network and carries out the requests posted on the manager's bus. Start runs Init,
 * which sets the network's options and asks for initialisation; its completion begins the first
 * loads. From then on OnCvEvent routes each request to the unit concerned, while a rewarded load
 * is passed on through the static OnRewardedLoad to subscribers such as the ads facade.
 */
#include "src/ads/CvGoogleAds.h"

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "sdk/adnetwork/MobileAds.h"
#include "src/tools/events/RegisterEvent.h"

using Corvane::Tools::Events::RegisterEvent;

void CvGoogleAds::Start() {
    CvPersistentSingleton<CvGoogleAds>::Start();
    Init();
}

void CvGoogleAds::OnEnable() {
    RegisterEvent::CvEventStartListening<CvGoogleAdsEvent>(this);
    // The unit is shared and can outlive this component, so the callback tests a Ref instead of
    // using a bare pointer.
    Engine::Ref<CvGoogleAds> self(this);
    _rewardedLoadSubscription = rewardedAd->OnAdLoad.Add([self] {
        if (self) self->RewardedAdLoaded();
    });
}

void CvGoogleAds::OnDisable() {
    RegisterEvent::CvEventStopListening<CvGoogleAdsEvent>(this);
    rewardedAd->OnAdLoad.Remove(_rewardedLoadSubscription);
}

void CvGoogleAds::Init() {
    // The options are set before Initialize, so they are in place when its completion starts the
    // loads.
    LocalAds::MobileAds::SetRaiseAdEventsOnMainThread(true);
    LocalAds::RequestConfiguration configuration;
    configuration.SameAppKeyEnabled = enableSameAppKey;
    LocalAds::MobileAds::SetRequestConfiguration(configuration);
    // The units, not this component: the callback may arrive after a copy's object is gone.
    LocalAds::MobileAds::Initialize([banner = bannerAd, interstitial = interstitialAd, rewarded = rewardedAd,
                                     appOpen = appOpenAd,
                                     hasAppOpen = hasApOpenAd](LocalAds::InitializationStatus status) {
        for (const auto& [name, adapter] : status.AdapterStatusMap()) {
            if (adapter.InitializationState == LocalAds::AdapterState::NotReady) {
                Engine::Log::Info("Adapter: " + name + " not ready.");
            } else if (adapter.InitializationState == LocalAds::AdapterState::Ready) {
                Engine::Log::Info("Adapter: " + name + " is initialized.");
            }
        }
        banner->LoadAd();
        interstitial->LoadInterstitialAd();
        rewarded->LoadRewardedAd();
        // True shows this first ad as soon as it has loaded; the unit's own reloads pass false.
        // The flag was copied when Init ran, so a later change to hasApOpenAd has no effect here.
        if (hasAppOpen) appOpen->LoadAd(true);
    });
}

void CvGoogleAds::RewardedAdLoaded() {
    OnRewardedLoad.Invoke();
}

void CvGoogleAds::InterstitialAdLoaded() {
    OnInterstitialLoad.Invoke();
}

void CvGoogleAds::RemoveAds() {}

void CvGoogleAds::OnCvEvent(CvGoogleAdsEvent eventType) {
    // More than one copy can be listening on the bus. Without this test each of them would carry
    // out the same request.
    if (Instance() != this) return;
    switch (eventType.ADEventType) {
        case CvGoogleAdsEvents::HideBanner:
            bannerAd->Hide();
            return;
        case CvGoogleAdsEvents::UnHideBanner:
            bannerAd->UnHide();
            return;
        case CvGoogleAdsEvents::ChangeBannerPosition:
            // The cast relies on both enumerations using the same numbers: BottomLeft, for
            // example, travels as 4.
            bannerAd->ChangeBannerPosition(
                static_cast<LocalAds::AdPosition>(eventType.BannerProperties.BannerPosition));
            return;
        case CvGoogleAdsEvents::ShowInterstitial:
            interstitialAd->ShowAd();
            return;
        case CvGoogleAdsEvents::ShowRewarded:
            rewardedAd->ShowRewardedAd(eventType.OnSuccess, eventType.OnFail);
            return;
        case CvGoogleAdsEvents::RemoveAds:
            return;
    }
    // Each listed kind returns above, so only a number outside the enumeration gets here: a 6 is
    // reported as "request kind 6".
    throw std::out_of_range("CvGoogleAds: request kind " +
                            std::to_string(static_cast<int32_t>(eventType.ADEventType)) + " is out of range");
}
