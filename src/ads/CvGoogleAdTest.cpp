/*
 * Turns presses on the test screen into requests posted straight on the manager's bus, without
 * going through the ads facade. The rewarded request also carries a callback, which logs a line
 * when it runs.
 */
#include "src/ads/CvGoogleAdTest.h"

#include "engine/core/Log.h"
#include "src/ads/CvGoogleAdsEvent.h"

void CvGoogleAdTest::ShowInterstitial() {
    CvGoogleAdsEvent::ShowInterstitialAd();
}

void CvGoogleAdTest::HideBanner() {
    CvGoogleAdsEvent::HideBanner();
}

void CvGoogleAdTest::UnHideBanner() {
    CvGoogleAdsEvent::UnHideBanner();
}

void CvGoogleAdTest::TopBanner() {
    CvGoogleAdsEvent::ChangeBannerPosition(BannerAdPos::Top);
}

void CvGoogleAdTest::BottomBanner() {
    CvGoogleAdsEvent::ChangeBannerPosition(BannerAdPos::Bottom);
}

void CvGoogleAdTest::ShowRewardedAd() {
    // The reward may come after this test screen is gone.
    Engine::Ref<CvGoogleAdTest> self(this);
    // The omitted failure callback defaults to empty, which also clears one left in the shared
    // record by an earlier request.
    CvGoogleAdsEvent::ShowRewardedAd([self] {
        if (self) self->Reward();
    });
}

void CvGoogleAdTest::Reward() {
    Engine::Log::Info("Custom Method Called");
}

void CvGoogleAdTest::ShowMediationTestSuite() {}
