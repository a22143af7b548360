#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/FieldBuilder.h"
#include "sdk/adnetwork/InterstitialAd.h"
#include "src/tools/CvAction.h"

// The interstitial unit: keeps at most one loaded ad, shows it on request and reloads after it closed
// or failed to open. Owned by the ad-network manager through a shared pointer, since pending SDK
// callbacks keep it alive.
class CvGoogleInterstitial : public std::enable_shared_from_this<CvGoogleInterstitial> {
public:
    std::string adUnitId = "ca-app-pub-3940256099942544/1033173712";

    // Raised when a shown ad has been closed.
    static inline Corvane::Tools::CvAction OnAdShown;

    static void Describe(Engine::FieldBuilder<CvGoogleInterstitial>& f) {
        f.Field("adUnitId", &CvGoogleInterstitial::adUnitId);
    }

    // Scaled game time of the last show; 0 until then.
    static float LastSuccessfulAdTime() { return _lastSuccessfulAdTime; }
    static void SetLastSuccessfulAdTime(float time) { _lastSuccessfulAdTime = time; }

    void LoadInterstitialAd();
    bool CanShowAd() const;
    void ShowAd();

private:
    void OnLoaded(std::shared_ptr<LocalAds::InterstitialAd> ad, std::optional<LocalAds::AdError> error);
    void RegisterEventHandlers(LocalAds::InterstitialAd& ad);

    std::shared_ptr<LocalAds::InterstitialAd> _interstitialAd;
    static inline float _lastSuccessfulAdTime = 0;
};
