/*
 * Drives one banner view through its life: the first load creates it, Hide and UnHide switch it,
 * and DestroyAd drops it. Hide, UnHide and ChangeBannerPosition also work with no view; they then
 * only record what was asked.
 */
#include "src/ads/CvGoogleBannerAd.h"

#include "engine/core/Log.h"
#include "src/ads/CvAdRequest.h"

using Engine::Log;

void CvGoogleBannerAd::LoadAd() {
    // Later loads reuse the existing view, so a changed adUnitId, size or custom position takes
    // effect only once the view has been created anew.
    if (!_bannerView) CreateBannerView();
    LocalAds::AdRequest request = CvAdRequest::WithSampleKeyword();
    Log::Info("Loading banner ad.");
    if (_bannerView) _bannerView->LoadAd(request);
    _visibilityStatus = VisibilityStatus::Visible;
}

void CvGoogleBannerAd::CreateBannerView() {
    Log::Info("Creating banner view");
    // The old view must get its Destroy call before the pointer is overwritten, since no other
    // handle to it is kept here.
    if (_bannerView) DestroyAd();
    LocalAds::AdSize size =
        hasCustomSize ? LocalAds::AdSize{customSize.x, customSize.y} : LocalAds::AdSize::Banner();
    if (hasCustomPosition) {
        _bannerView = LocalAds::BannerView::Create(adUnitId, size, customPosition.x, customPosition.y);
    } else {
        _bannerView = LocalAds::BannerView::Create(adUnitId, size, bannerAdPosition);
    }
    // Handlers belong to a view, not to this class, so each new view needs them attached, and
    // LoadAd sends its request only after that.
    ListenToAdEvents();
}

void CvGoogleBannerAd::DestroyAd() {
    if (!_bannerView) return;
    Log::Info("Destroying banner ad.");
    _bannerView->Destroy();
    // An empty pointer is what makes the next LoadAd build a new view and a repeated DestroyAd do
    // nothing.
    _bannerView.reset();
}

void CvGoogleBannerAd::Hide() {
    if (_bannerView) _bannerView->Hide();
    _visibilityStatus = VisibilityStatus::Hidden;
}

void CvGoogleBannerAd::UnHide() {
    if (_bannerView) {
        _bannerView->Show();
        _visibilityStatus = VisibilityStatus::Visible;
        _bannerView->SetPosition(bannerAdPosition);
    } else {
        _visibilityStatus = VisibilityStatus::Visible;
    }
}

void CvGoogleBannerAd::ChangeBannerPosition(LocalAds::AdPosition bannerPos) {
    // Stored even without a view, so that the next CreateBannerView uses it, provided
    // hasCustomPosition is off.
    bannerAdPosition = bannerPos;
    if (_bannerView) _bannerView->SetPosition(bannerPos);
}

void CvGoogleBannerAd::ListenToAdEvents() {
    LocalAds::BannerView& view = *_bannerView;
    // The view stores this handler, so a shared pointer in the capture would make the view keep
    // itself alive.
    std::weak_ptr<LocalAds::BannerView> weak = _bannerView;
    view.OnBannerAdLoaded.Add([weak] {
        auto view = weak.lock();
        auto info = view ? view->GetResponseInfo() : std::nullopt;
        Log::Info("Banner view loaded an ad with response : " + (info ? info->ToString() : std::string()));
    });
    view.OnBannerAdLoadFailed.Add([](const LocalAds::AdError& error) {
        Log::Error("Banner view failed to load an ad with error : " + error.ToString());
    });
    view.OnAdPaid.Add([](const LocalAds::AdValue& value) {
        Log::Info("Banner view paid " + std::to_string(value.Value) + " " + value.CurrencyCode + ".");
    });
    view.OnAdImpressionRecorded.Add([] { Log::Info("Banner view recorded an impression."); });
    view.OnAdClicked.Add([] { Log::Info("Banner view was clicked."); });
    view.OnAdFullScreenContentOpened.Add([] { Log::Info("Banner view full screen content opened."); });
    view.OnAdFullScreenContentClosed.Add([] { Log::Info("Banner view full screen content closed."); });
}
