#pragma once

#include "engine/core/Component.h"

// Lets a user-interface control ask for an interstitial without a reference to the facade.
class CvAdDispatcher : public Engine::Component {
public:
    void ShowInterstitial();
};
