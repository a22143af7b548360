/*
 * Runs the cycle of loading, showing and reloading a full-screen ad. LoadInterstitialAd drops the
 * held ad and requests another, OnLoaded keeps a successful result and attaches its handlers, and
 * the closed handler starts the next load. Opening holds the music ducking and closing releases
 * it, so those two handlers must stay paired.
 */
#include "src/ads/CvGoogleInterstitial.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "src/ads/CvAdRequest.h"
#include "src/ads/CvGoogleAdsEvent.h"
#include "src/ads/FullScreenAdMusic.h"

using Engine::Log;

void CvGoogleInterstitial::LoadInterstitialAd() {
    // The old ad goes before the request is made, so CanShowAd is false until a new one has
    // arrived.
    if (_interstitialAd) {
        _interstitialAd->Destroy();
        _interstitialAd.reset();
    }
    Log::Info("Loading the interstitial ad.");
    LocalAds::AdRequest request = CvAdRequest::WithSampleKeyword();
    // The captured shared pointer keeps this unit alive until the SDK answers. shared_from_this
    // needs an existing shared owner, so this must not run on a unit held in any other way.
    LocalAds::InterstitialAd::Load(adUnitId, request, [self = shared_from_this()](auto ad, auto error) {
        self->OnLoaded(std::move(ad), std::move(error));
    });
}

void CvGoogleInterstitial::OnLoaded(std::shared_ptr<LocalAds::InterstitialAd> ad,
                                    std::optional<LocalAds::AdError> error) {
    // A failed load starts no retry here; a later ShowAd that finds no ad ready requests one
    // again.
    if (!ad || error) return;
    auto info = ad->GetResponseInfo();
    Log::Info("Interstitial ad loaded with response : " + (info ? info->ToString() : std::string()));
    _interstitialAd = ad;
    RegisterEventHandlers(*ad);
}

bool CvGoogleInterstitial::CanShowAd() const {
    return _interstitialAd && _interstitialAd->CanShowAd();
}

void CvGoogleInterstitial::ShowAd() {
    // A second request while the ad is up would reload the unit and take the ad off the screen without
    // its close.
    if (_interstitialAd && _interstitialAd->IsShown()) return;
    if (CanShowAd()) {
        Log::Info("===> Showing interstitial ad.");
        _interstitialAd->Show();
        _lastSuccessfulAdTime = static_cast<float>(Engine::Time::Now());
    } else {
        // This request shows nothing: it only starts a load, and OnLoaded does not show the
        // result, so the caller has to ask again.
        LoadInterstitialAd();
    }
}

void CvGoogleInterstitial::RegisterEventHandlers(LocalAds::InterstitialAd& ad) {
    // The unit owns the ad and the ad owns its handlers, so a shared pointer captured in them
    // would form a cycle that never frees either.
    std::weak_ptr<CvGoogleInterstitial> weak = weak_from_this();
    ad.OnAdPaid.Add([](const LocalAds::AdValue& value) {
        Log::Info("Interstitial ad paid " + std::to_string(value.Value) + " " + value.CurrencyCode + ".");
    });
    ad.OnAdImpressionRecorded.Add([] { Log::Info("Interstitial ad recorded an impression."); });
    ad.OnAdClicked.Add([] { Log::Info("Interstitial ad was clicked."); });
    ad.OnAdFullScreenContentOpened.Add([] {
        Log::Info("Interstitial ad full screen content opened.");
        Engine::MusicDucking::Hold(AdDuckingReason);
    });
    ad.OnAdFullScreenContentClosed.Add([weak] {
        Engine::MusicDucking::Release(AdDuckingReason);
        Log::Info("Interstitial ad full screen content closed.");
        // Listeners run before the reload, which destroys the ad that has just closed. The event
        // is static, so it is raised even if the unit is gone.
        OnAdShown.Invoke();
        if (auto self = weak.lock()) self->LoadInterstitialAd();
    });
    ad.OnAdFullScreenContentFailed.Add([weak](const LocalAds::AdError& error) {
        // It never opened, so it holds no ducking; another ad may be up and hold it.
        if (auto self = weak.lock()) self->LoadInterstitialAd();
        Log::Info("Interstitial ad failed to open full screen content with error : " + error.ToString());
        CvGoogleAdsEvent::ShowInterstitialAd();
    });
}
