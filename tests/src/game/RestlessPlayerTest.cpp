#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "sdk/adnetwork/AdOverlay.h"
#include "src/game/CoinsManager.h"
#include "src/game/GameplayController.h"
#include "src/game/PlayerController.h"
#include "src/game/StoredKeys.h"
#include "src/game/UIManager.h"
#include "tests/support/WorldFixture.h"

using namespace Engine;

namespace {

// The shipped game, driven through its own buttons at awkward moments.
class RestlessPlayerTest : public WorldFixture {
protected:
    // Up to the loading cover's end on the given level number, then play.
    void Play(int32_t visualLevel = 1) {
        OpenShippedLevel(visualLevel);
        ASSERT_FALSE(HasFatalFailure());
        Controller()->ResetTime();
    }
    GameplayController* Controller() const { return GameplayController::Instance(); }
    GameObject* Find(const std::string& name) const {
        GameObject* found = nullptr;
        world->ForEachObject([&](GameObject& o) {
            if (o.Name() != name || !o.ActiveInHierarchy()) return false;
            found = &o;
            return true;
        });
        return found;
    }
    // Several presses within one frame, as with two fingers.
    void PressTogether(const std::vector<std::string>& buttons) {
        std::vector<Button*> found;
        for (const std::string& name : buttons) {
            GameObject* o = Find(name);
            ASSERT_NE(o, nullptr) << name;
            found.push_back(o->GetComponent<Button>());
        }
        for (Button* button : found) button->Click();
    }
    int32_t Coins() const { return CoinsManager::GetCoins(CoinsManager::CoinsType::StorageCoins); }
};

}  // namespace

TEST_F(RestlessPlayerTest, ReviveTappedTwiceShowsOneAdAndRevives) {
    Play();
    PlayerController* player = Controller()->PlayerController();
    while (!player->IsDead()) player->Death();
    ASSERT_TRUE(runner->RunUntil([&] { return Find("ReviveButton") != nullptr; }, 3));
    PressTogether({"ReviveButton", "ReviveButton"});
    runner->StepFrames(2);
    EXPECT_TRUE(LocalAds::AdOverlay::Current().visible);
    runner->RunSeconds(2);
    EXPECT_FALSE(LocalAds::AdOverlay::Current().visible);
    EXPECT_FALSE(player->IsDead());
    EXPECT_EQ(player->strength, 1);
}

TEST_F(RestlessPlayerTest, ClaimAndNoThanksTogetherPayOneAwardAndAdvanceOneLevel) {
    Play(4);
    Controller()->UIManager()->EnableLevelCompletePanel();
    runner->RunSeconds(0.5f);
    PressTogether({"ClaimButton", "NoThanksButton"});
    runner->RunSeconds(5);
    EXPECT_EQ(GameplayController::SelectedVisualLevel(), 5);
    EXPECT_GE(Coins(), 100);
    EXPECT_LE(Coins(), 500);
}

// The level complete panel covers the pause panel, so time held by the pause could never come back.
TEST_F(RestlessPlayerTest, PauseOnTheFrameOfTheLastKillLeavesTheWinPlayable) {
    Play();
    PressTogether({"PauseButton"});
    while (GameplayController::EnemyCount() > 0) Controller()->RemoveEnemy(nullptr);
    runner->RunSeconds(0.5f);
    ASSERT_NE(Find("NextButton"), nullptr);
    PressTogether({"NextButton"});
    EXPECT_TRUE(runner->RunUntil([&] { return Find("UserRewardPanel") != nullptr; }, 3));
    EXPECT_EQ(Coins(), 100);
}

// The pause button stays up in the moments between the last heart and the revive offer.
TEST_F(RestlessPlayerTest, PausedWhileDyingNoHeartIsSoldByCoinsOrByAnAd) {
    Play(5);
    PlayerController* player = Controller()->PlayerController();
    while (!player->IsDead()) player->Death();
    PressTogether({"PauseButton"});
    // The pause's interstitial closes by itself.
    runner->RunSeconds(2);
    ASSERT_FALSE(LocalAds::AdOverlay::Current().visible);
    for (const int32_t wallet : {1000, 10}) {
        CoinsManager::SetCoins(CoinsManager::CoinsType::StorageCoins, wallet);
        PressTogether({"LifeOffer"});
        runner->StepFrames(2);
        EXPECT_EQ(Coins(), wallet);
        EXPECT_FALSE(LocalAds::AdOverlay::Current().visible) << wallet;
        EXPECT_EQ(player->strength, 0);
    }
}

// The tap-to-start cover leaves a moment after its tap, with the level already running: an offer's ad
// pressed then would let the enemies strike the player while it plays, and so would its settings screen.
TEST_F(RestlessPlayerTest, OffersPressedAsTheFightStartsSellNothingAndShowNoAd) {
    Play(8);
    PressTogether({"TapToStart"});
    runner->StepFrames(5);
    for (const int32_t wallet : {10, 1000}) {
        CoinsManager::SetCoins(CoinsManager::CoinsType::StorageCoins, wallet);
        PressTogether({"GlovesOffer", "MultiplierOffer"});
        runner->StepFrames(2);
        EXPECT_FALSE(LocalAds::AdOverlay::Current().visible) << wallet;
        EXPECT_EQ(Coins(), wallet);
    }
    EXPECT_EQ(StoredKeys::GlovesTextureNumber.Get(), 0);
    EXPECT_EQ(StoredKeys::MultipleCoinsUnlock.Get(), 0);
    // Nor does the settings screen open over the running fight.
    PressTogether({"SettingsButton"});
    EXPECT_EQ(Find("SettingsPanel"), nullptr);
}
