#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "src/ads/CvAdsEvent.h"
#include "src/tools/CvAction.h"
#include "src/tools/events/ICvEventListener.h"
#include "src/tools/singletons/CvPersistentSingleton.h"

// The one object game code asks for advertisements. Creates the ad-network manager from its template
// when it is created, and turns requests into records on the bus that the manager executes.
class CvAds : public Corvane::Tools::CvPersistentSingleton<CvAds>,
              public Corvane::Tools::Events::ICvEventListener<CvAdsEvent> {
public:
    // A template carrying a CvGoogleAds with its units set up.
    Engine::Ref<Engine::GameObject> googleAdsTemplate;

    static inline Corvane::Tools::CvAction OnAdShown;
    static inline Corvane::Tools::CvAction OnInterstitialAdShown;
    static inline Corvane::Tools::CvAction OnRewardedAdShown;

    static void Describe(Engine::FieldBuilder<CvAds>& f) {
        f.Field("googleAdsTemplate", &CvAds::googleAdsTemplate);
    }

    ~CvAds() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Creates the manager once per facade object; without a template there is nothing to create.
    void Init();
    // Only when an interstitial is loaded; otherwise nothing happens.
    void ShowInterstitial();
    // `onSuccess` runs when the reward is earned, `onFail` when no ad can be shown or it fails to open.
    void ShowRewarded(std::function<void()> onSuccess, std::function<void()> onFail = {});
    bool IsInterstitialAvailable();
    bool IsRewardedAvailable();
    void OnCvEvent(CvAdsEvent cvEventData) override;

private:
    // Also on destruction: a world torn down makes no disable calls, and the unit events are static.
    void StopListening();

    bool _initialized = false;
    int _rewardedAvailableSubscription = 0;
    // What OnEnable passed on to the units' events, to take back in OnDisable.
    std::vector<std::pair<Corvane::Tools::CvAction*, int>> _relayed;
};
