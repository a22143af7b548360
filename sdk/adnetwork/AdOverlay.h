#pragma once

#include <string>
#include <vector>

#include "sdk/adnetwork/AdFormat.h"
#include "sdk/adnetwork/AdRect.h"

namespace LocalAds {

// What the network puts on screen, for the game's interface to draw, and the taps it takes.
// While a full-screen ad is up it takes all input: route taps here first.
struct AdOverlay {
    // A full-screen ad is up.
    bool visible = false;
    AdFormat kind = AdFormat::Interstitial;
    std::string title;
    // Until the countdown ends (a rewarded ad then grants its reward); 0 afterwards.
    float secondsLeft = 0;
    AdRect closeButton;
    // The banners on screen, oldest first.
    std::vector<AdRect> banners;

    bool operator==(const AdOverlay&) const = default;

    static AdOverlay Current();
    // The same into `overlay`, keeping its storage: for a reader that asks every frame.
    static void Read(AdOverlay& overlay);
    // Closes the full-screen ad that is up (before its countdown ends: without the reward).
    static bool PressClose();
    // A tap at pixel x/y: the close button closes, elsewhere on a full-screen ad or on a banner is a click.
    // True when the network took the tap.
    static bool TapAt(float x, float y);
};

}  // namespace LocalAds
