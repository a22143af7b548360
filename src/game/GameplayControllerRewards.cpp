/*
 * Sells the level's offers and hands out what they buy, and gives a won level's multiplied award
 * or new power after a rewarded advertisement. An offer passes its stored counter to
 * PaidWithCoins. If the wallet pays, the offer's own method applies the purchase; if not, the
 * offer buttons are locked and the matching AfterAd method applies it when the reward arrives.
 * Unlocks and counters are kept in StoredKeys, while a bought heart goes straight to the current
 * player's strength.
 */
#include "src/game/GameplayController.h"

// The rewards and unlocks of a level: paid with coins or a rewarded advertisement.

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/ui/Button.h"
#include "src/ads/CvAds.h"
#include "src/game/CoinsManager.h"
#include "src/game/InterfaceSound.h"
#include "src/game/PlayerController.h"
#include "src/game/StoredKeys.h"
#include "src/game/UIManager.h"
#include "src/screens/GlovesSprite.h"
#include "src/screens/LevelCompletePanels.h"
#include "src/screens/OfferPrice.h"

using namespace Engine;

void GameplayController::ShowRewarded(void (GameplayController::*afterAd)()) {
    // The reward may arrive after the scene has moved on: only a living controller takes it.
    CvAds::Instance()->ShowRewarded([self = Ref<GameplayController>(this), afterAd] {
        // Tested when the reward arrives, not when it is asked for. The inner parentheses are
        // needed because a call binds tighter than ->*.
        if (self) (self.Get()->*afterAd)();
    });
}

void GameplayController::GetNewPower() {
    // The visual level has already advanced: 6 and 9 follow the wins that filled Stone and Thunder.
    const int32_t visualLevel = SelectedVisualLevel();
    if (visualLevel == StoneFromVisualLevel) {
        ShowRewarded(&GameplayController::GetStoneAfterAd);
    } else if (visualLevel == ThunderFromVisualLevel) {
        ShowRewarded(&GameplayController::GetThunderAfterAd);
    } else {
        LeaveForNextLevel();
    }
}

void GameplayController::GetStoneAfterAd() {
    StoredKeys::StonePower.Set(1);
    PlayInterfaceSound(*this, "unlock");
    LeaveForNextLevel();
}

void GameplayController::GetThunderAfterAd() {
    StoredKeys::ThunderPower.Set(1);
    PlayInterfaceSound(*this, "unlock");
    LeaveForNextLevel();
}

void GameplayController::LeaveForNextLevel() {
    // Before :: the compiler looks up only types and namespaces, so UIManager means the class here
    // and not this controller's accessor of the same name.
    if (uiManager) UIManager::SetActive(uiManager->loadinpanel, true);
    Home();
}

void GameplayController::CompleteMultipleReward() {
    // Returning here leaves the win's award untaken, since TakeWinAward runs only once the
    // advertisement has paid out.
    if (Device::InternetReachability() == NetworkReachability::NotReachable) {
        Log::Info("Error. Check internet connection!");
        return;
    }
    ShowRewarded(&GameplayController::CompleteMultipleRewardAfterAd);
}

void GameplayController::CompleteMultipleRewardAfterAd() {
    NextLevelMultipleRewarded();
}

// A repeated call finds the award taken and starts no second routine, so the coins are added once.
void GameplayController::NextLevelMultipleRewarded() {
    if (TakeWinAward()) StartRoutine(NextLevelMultipleRewardedAfterDelay());
}

Routine GameplayController::NextLevelMultipleRewardedAfterDelay() {
    if (LevelCompletePanels* panels = LevelCompletePanels::Instance()) panels->CoinsMovementRewarded();
    co_await WaitSeconds(NextLevelDelay);
    // Chosen before AdvanceLevel moves the counters, hence 8 here and 9 in the last test. A win on
    // visual level 9 shows the loading panel, becomes 10 and goes Home; a win on 8 opens the
    // reward panel, becomes 9 and stays for the Thunder offer of GetNewPower.
    if (uiManager) {
        UIManager::SetActive(SelectedVisualLevel() > 8 ? uiManager->loadinpanel : uiManager->UserRewardPanel,
                             true);
    }
    if (StoredKeys::MultipleCoins.Get() > 0) StoredKeys::MultipleCoins.Set(0);
    const int32_t award = StoredKeys::MultipleCoinsText.Get();
    StoredKeys::LevelCoins.Set(award);
    CoinsManager::AddStorageCoins(award);
    AdvanceLevel();
    if (SelectedVisualLevel() > 9) Home();
}

// On true the coins are already gone and the caller must grant the purchase. On false it must
// grant nothing, because `afterAd` does so later.
bool GameplayController::PaidWithCoins(int32_t counter, void (GameplayController::*afterAd)()) {
    if (OfferPrice::PayableWithCoins(counter)) {
        CoinsManager::RemoveStorageCoins(OfferPrice::Of(counter));
        PlayInterfaceSound(*this, "purchase");
        return true;
    }
    // The offers wait while the advertisement runs; its reward gives them back.
    BtnINneractableFalse();
    ShowRewarded(afterAd);
    return false;
}

void GameplayController::GlovesUnlocked() {
    const int32_t n = StoredKeys::GlovesTextureNumber.Get();
    // Every pair is bought: nothing is left to pay for.
    if (n >= GlovesSprite::LastGloves) return;
    if (!PaidWithCoins(n, &GameplayController::GlovesUnlockedAfterAd)) return;
    // The counter that sets the price is also the index of the look, so PlayerController dresses
    // the new pair on its next update.
    StoredKeys::GlovesTextureNumber.Set(OfferPrice::Next(n));
    SetInteractable(GlovesBtn, true);
    Invoke(&GameplayController::BtnINneractable, OfferButtonsBackDelay);
}

void GameplayController::GlovesUnlockedAfterAd() {
    StoredKeys::GlovesTextureNumber.Set(OfferPrice::Next(StoredKeys::GlovesTextureNumber.Get()));
    PlayInterfaceSound(*this, "unlock");
    SetInteractable(GlovesBtn, true);
    BtnINneractable();
}

void GameplayController::MultipleReward() {
    const int32_t k = StoredKeys::MultipleCoinsUnlock.Get();
    if (!PaidWithCoins(k, &GameplayController::MultipleRewardAfterAd)) return;
    StoredKeys::MultipleCoinsUnlock.Set(OfferPrice::Next(k));
    // What the multiplier buys: the next won level's award is raised.
    StoredKeys::MultipleCoins.Set(1);
}

// The advertisement moves the price counter on just as coins do, unlike the one for a life.
void GameplayController::MultipleRewardAfterAd() {
    StoredKeys::MultipleCoinsUnlock.Set(OfferPrice::Next(StoredKeys::MultipleCoinsUnlock.Get()));
    StoredKeys::MultipleCoins.Set(1);
    SetInteractable(MultipleRewardBtn, true);
    BtnINneractable();
}

void GameplayController::MultipleLife() {
    // Paused on the way to the revive offer: a heart would not stop it, so the dying player is sold none.
    if (StrengthIsFull() || playerController->IsDead()) return;
    const int32_t j = StoredKeys::PlayerLife.Get();
    if (!PaidWithCoins(j, &GameplayController::MultipleLifeAfterAd)) return;
    AddStrength();
    StoredKeys::PlayerLife.Set(OfferPrice::Next(j));
}

void GameplayController::MultipleLifeAfterAd() {
    // A life won by an advertisement does not raise the coin price.
    AddStrength();
    SetInteractable(MultipleLifeeBtn, true);
    BtnINneractable();
}

bool GameplayController::StrengthIsFull() const {
    return !playerController || playerController->strength >= MaxBoughtStrength;
}

void GameplayController::AddStrength() {
    // Checked again because the strength may have changed while the advertisement ran.
    if (StrengthIsFull()) return;
    playerController->strength += 1;
    // Going from 4 to 5 hides the offer; from 3 to 4 it stays.
    if (playerController->strength == MaxBoughtStrength) UIManager::SetActive(MultipleLifeBtn, false);
}

void GameplayController::BtnINneractable() {
    Log::Info("inn");
    SetOfferButtonsInteractable(true);
}

void GameplayController::BtnINneractableFalse() {
    Log::Info("inn");
    SetOfferButtonsInteractable(false);
}

void GameplayController::SetOfferButtonsInteractable(bool interactable) {
    SetInteractable(MultipleRewardBtn, interactable);
    SetInteractable(MultipleLifeeBtn, interactable);
    SetInteractable(GlovesBtn, interactable);
}

void GameplayController::SetInteractable(const Ref<Button>& button, bool interactable) {
    if (button) button->SetInteractable(interactable);
}
