#include "src/ads/CvGoogleRewarded.h"

#include "engine/core/Log.h"
#include "src/ads/CvAdRequest.h"
#include "src/ads/FullScreenAdMusic.h"

using Engine::Log;

void CvGoogleRewarded::LoadRewardedAd() {
    if (_rewardedAd) {
        _rewardedAd->Destroy();
        _rewardedAd.reset();
    }
    Log::Info("Loading the rewarded ad.");
    LocalAds::AdRequest request = CvAdRequest::WithSampleKeyword();
    LocalAds::RewardedAd::Load(adUnitId, request, [self = shared_from_this()](auto ad, auto error) {
        self->OnLoaded(std::move(ad), std::move(error));
    });
}

void CvGoogleRewarded::OnLoaded(std::shared_ptr<LocalAds::RewardedAd> ad,
                                std::optional<LocalAds::AdError> error) {
    if (!ad || error) return;
    auto info = ad->GetResponseInfo();
    Log::Info("Rewarded ad loaded with response : " + (info ? info->ToString() : std::string()));
    _rewardedAd = ad;
    OnAdLoad.Invoke();
    RegisterEventHandlers(*ad);
}

bool CvGoogleRewarded::CanShowAd() const {
    return _rewardedAd && _rewardedAd->CanShowAd();
}

void CvGoogleRewarded::ShowRewardedAd(std::function<void()> onSuccess, std::function<void()> onFail) {
    // A second request while the ad is up (two taps in one frame) would take it off the screen with its
    // reward.
    if (_rewardedAd && _rewardedAd->IsShown()) {
        if (onFail) onFail();
        return;
    }
    OnAdFail = onFail;
    if (CanShowAd()) {
        _rewardedAd->Show([onSuccess = std::move(onSuccess)](const LocalAds::Reward&) {
            if (onSuccess) onSuccess();
        });
        return;
    }
    LoadRewardedAd();
    if (onFail) onFail();
}

void CvGoogleRewarded::RegisterEventHandlers(LocalAds::RewardedAd& ad) {
    std::weak_ptr<CvGoogleRewarded> weak = weak_from_this();
    ad.OnAdPaid.Add([](const LocalAds::AdValue&) { OnAdShown.Invoke(); });
    ad.OnAdImpressionRecorded.Add([] { Log::Info("Rewarded ad recorded an impression."); });
    ad.OnAdClicked.Add([] { Log::Info("Rewarded ad was clicked."); });
    ad.OnAdFullScreenContentOpened.Add([] {
        Log::Info("Rewarded ad full screen content opened.");
        Engine::MusicDucking::Hold(AdDuckingReason);
    });
    ad.OnAdFullScreenContentClosed.Add([weak] {
        Engine::MusicDucking::Release(AdDuckingReason);
        Log::Info("Rewarded ad full screen content closed.");
        if (auto self = weak.lock()) self->LoadRewardedAd();
    });
    ad.OnAdFullScreenContentFailed.Add([weak](const LocalAds::AdError&) {
        // It never opened, so it holds no ducking; another ad may be up and hold it.
        auto self = weak.lock();
        if (!self) return;
        // A copy: the callback may make a new request, which replaces the field.
        std::function<void()> onFail = self->OnAdFail;
        if (onFail) onFail();
        self->LoadRewardedAd();
    });
}
