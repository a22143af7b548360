/*
 * Keeps one app-open ad loaded and replaces it after use. LoadAd drops the current ad and requests
 * another; OnLoaded stores the result, shows it if asked and attaches the handlers. When the ad
 * closes or fails to open, its handler calls LoadAd again without showing, which starts the next
 * round. Music is ducked from opening until closing.
 */
#include "src/ads/CvGoogleAppOpenAd.h"

#include "engine/core/Log.h"
#include "src/ads/FullScreenAdMusic.h"

using Engine::Log;

bool CvGoogleAppOpenAd::IsAdAvailable() const {
    // An ad counts for four hours after loading: one loaded at 10:00 is available until just
    // before 14:00, as the comparison is strict.
    return _appOpenAd && _appOpenAd->CanShowAd() && CvLocalClock::Now() < _expireTime;
}

void CvGoogleAppOpenAd::LoadAd(bool show) {
    if (_appOpenAd) {
        _appOpenAd->Destroy();
        _appOpenAd.reset();
    }
    Log::Info("Loading the app open ad.");
    LocalAds::AdRequest request;
    // The callback's shared pointer keeps this unit alive until the load is answered. The unit
    // must already be owned by a shared_ptr, or shared_from_this throws.
    LocalAds::AppOpenAd::Load(adUnitId, request, [self = shared_from_this(), show](auto ad, auto error) {
        self->OnLoaded(std::move(ad), std::move(error), show);
    });
}

void CvGoogleAppOpenAd::OnLoaded(std::shared_ptr<LocalAds::AppOpenAd> ad,
                                 std::optional<LocalAds::AdError> error, bool show) {
    // LoadAd has already cleared the old ad, so after a failure the unit holds none until LoadAd
    // is called again.
    if (!ad || error) {
        Log::Error("app open ad failed to load an ad with error : " +
                   (error ? error->ToString() : std::string()));
        return;
    }
    auto info = ad->GetResponseInfo();
    Log::Info("App open ad loaded with response : " + (info ? info->ToString() : std::string()));
    _expireTime = CvLocalClock::Now() + std::chrono::hours(4);
    _appOpenAd = ad;
    if (show) ShowAppOpenAd();
    RegisterEventHandlers(*ad);
}

void CvGoogleAppOpenAd::ShowAppOpenAd() {
    if (!_appOpenAd) {
        Log::Error("App open ad is not ready yet.");
        return;
    }
    Log::Info("Showing app open ad.");
    _appOpenAd->Show();
}

void CvGoogleAppOpenAd::RegisterEventHandlers(LocalAds::AppOpenAd& ad) {
    // The unit owns the ad and the ad holds these handlers, so a shared pointer here would form a
    // cycle that keeps both alive.
    std::weak_ptr<CvGoogleAppOpenAd> weak = weak_from_this();
    ad.OnAdPaid.Add([](const LocalAds::AdValue& value) {
        Log::Info("App open ad paid " + std::to_string(value.Value) + " " + value.CurrencyCode + ".");
    });
    ad.OnAdImpressionRecorded.Add([] { Log::Info("App open ad recorded an impression."); });
    ad.OnAdClicked.Add([] { Log::Info("App open ad was clicked."); });
    ad.OnAdFullScreenContentOpened.Add([] {
        Log::Info("App open ad full screen content opened.");
        Engine::MusicDucking::Hold(AdDuckingReason);
    });
    ad.OnAdFullScreenContentClosed.Add([weak] {
        // Released before the unit is looked up, so the music comes back even if the unit is gone.
        Engine::MusicDucking::Release(AdDuckingReason);
        Log::Info("App open ad full screen content closed.");
        if (auto self = weak.lock()) self->LoadAd(false);
    });
    ad.OnAdFullScreenContentFailed.Add([weak](const LocalAds::AdError& error) {
        // It never opened, so it holds no ducking; another ad may be up and hold it.
        Log::Error("App open ad failed to open full screen content with error : " + error.ToString());
        // Passing false means the replacement is not shown on loading, so a failure to open cannot
        // repeat itself in a loop.
        if (auto self = weak.lock()) self->LoadAd(false);
    });
}
