/*
 * Turns the revive offer's two buttons into notifications: declining raises its event at once,
 * while reviving raises its own only from the advertisement's reward callback.
 */
#include "src/screens/ReviveButton.h"

#include "engine/ui/Button.h"
#include "engine/ui/UiActions.h"
#include "src/ads/CvAds.h"
#include "src/ads/CvGoogleAdsEvent.h"

using namespace Engine;

void ReviveButton::RegisterUiActions() {
    UiActions::Register<ReviveButton>("ReviveButtonPressed", &ReviveButton::ReviveButtonPressed);
    UiActions::Register<ReviveButton>("NoThnaksPressed", &ReviveButton::NoThnaksPressed);
}

void ReviveButton::ReviveButtonPressed() {
    // Captures nothing, so the callback holds no pointer to this button and does not depend on it
    // still existing when the reward comes.
    static constexpr auto Reward = [] { OnReviveButtonPressed.Raise(); };
    CvAds::Instance()->Init();
    CvGoogleAdsEvent::ShowRewardedAd(Reward);
}

void ReviveButton::NoThnaksPressed() {
    OnNoThanksButtonPressed.Raise();
}

void ReviveButton::OnDisable() {
    // Gives the button back for the next showing, whatever switched it off during this one.
    if (auto* button = GetComponent<Button>()) button->SetInteractable(true);
}
