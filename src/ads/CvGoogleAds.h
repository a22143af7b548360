#pragma once

#include <memory>

#include "src/ads/CvGoogleAdsEvent.h"
#include "src/ads/CvGoogleAppOpenAd.h"
#include "src/ads/CvGoogleBannerAd.h"
#include "src/ads/CvGoogleInterstitial.h"
#include "src/ads/CvGoogleRewarded.h"
#include "src/tools/CvAction.h"
#include "src/tools/SharedRecordField.h"
#include "src/tools/events/ICvEventListener.h"
#include "src/tools/singletons/CvPersistentSingleton.h"

// The ad-network manager: owns the four units, initialises the network once per copy and executes the
// requests that arrive on the bus. Made by the ads facade from a template in which the units are set up.
class CvGoogleAds : public Corvane::Tools::CvPersistentSingleton<CvGoogleAds>,
                    public Corvane::Tools::Events::ICvEventListener<CvGoogleAdsEvent> {
public:
    std::shared_ptr<CvGoogleBannerAd> bannerAd = std::make_shared<CvGoogleBannerAd>();
    std::shared_ptr<CvGoogleInterstitial> interstitialAd = std::make_shared<CvGoogleInterstitial>();
    std::shared_ptr<CvGoogleRewarded> rewardedAd = std::make_shared<CvGoogleRewarded>();
    bool hasApOpenAd = false;
    std::shared_ptr<CvGoogleAppOpenAd> appOpenAd = std::make_shared<CvGoogleAppOpenAd>();
    bool enableSameAppKey = true;

    // Raised each time the rewarded unit has loaded an ad.
    static inline Corvane::Tools::CvAction OnRewardedLoad;
    static inline Corvane::Tools::CvAction OnInterstitialLoad;

    static void Describe(Engine::FieldBuilder<CvGoogleAds>& f) {
        f.Field("bannerAd", &CvGoogleAds::bannerAd)
            .Field("interstitialAd", &CvGoogleAds::interstitialAd)
            .Field("rewardedAd", &CvGoogleAds::rewardedAd)
            .Field("hasApOpenAd", &CvGoogleAds::hasApOpenAd)
            .Field("appOpenAd", &CvGoogleAds::appOpenAd)
            .Field("enableSameAppKey", &CvGoogleAds::enableSameAppKey);
    }

    bool IsInterstitialAvailable() const { return interstitialAd->CanShowAd(); }
    bool IsRewardedAvailable() const { return rewardedAd->CanShowAd(); }
    static float LastSuccessfulInterstitialAdTime() { return CvGoogleInterstitial::LastSuccessfulAdTime(); }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Initialises the network; on completion every unit starts its first load.
    void Init();
    void RewardedAdLoaded();
    void InterstitialAdLoaded();
    // Accepted; removing ads is not settled.
    void RemoveAds();
    // Throws std::out_of_range for a request kind outside the enumeration.
    void OnCvEvent(CvGoogleAdsEvent eventType) override;

private:
    int _rewardedLoadSubscription = 0;
};
