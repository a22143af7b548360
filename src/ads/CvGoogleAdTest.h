#pragma once

#include "engine/core/Component.h"

// The buttons of the ads test screen: every kind of request to the manager.
class CvGoogleAdTest : public Engine::Component {
public:
    void ShowInterstitial();
    void HideBanner();
    void UnHideBanner();
    void TopBanner();
    void BottomBanner();
    void ShowRewardedAd();
    void Reward();
    void ShowMediationTestSuite();
};
