/*
 * Checks the three offers, gloves, coin multiplier and extra life: what their buttons show and
 * what a purchase does. An offer costs 500 coins plus 100 for each step of its stored counter; a
 * wallet that covers this pays at once, and a smaller one leads to a rewarded ad. The button tests
 * change the stored values and step a frame, because the face follows them then. The purchase
 * tests call the controller directly and compare wallet, counter and ad records before and after.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "engine/ui/SpriteLibrary.h"
#include "src/screens/GlovesSprite.h"
#include "src/screens/MultipleCoinsBtn.h"
#include "src/screens/MultipleLifeBtn.h"
#include "tests/src/screens/ScreensFixture.h"

using namespace Engine;

namespace {

// Faces are compared by pointer, which relies on the library returning the same sprite for the
// same name each time.
const Sprite* AdFace() {
    return SpriteLibrary::Get("ad_badge");
}
const Sprite* CoinFace() {
    return SpriteLibrary::Get("coin");
}

}  // namespace

class OffersTest : public ScreensFixture {
protected:
    // An offer button as the scenes lay it out: a face image, the price label as its first child.
    template <class T>
    T* MakeOffer() {
        // The offer component goes on last, when the image, button and price label it works with
        // are already in place.
        GameObject* o = GameObject::Create("Offer");
        o->AddComponent<Image>();
        o->AddComponent<Button>();
        GameObject* price = &MakeLabel("Price")->GetGameObject();
        price->GetTransform().SetParent(&o->GetTransform(), false);
        return o->AddComponent<T>();
    }
    static const Sprite* Face(const Component& offer) { return offer.GetComponent<Image>()->sprite; }
    // Relies on the price label being child 0, as MakeOffer leaves it; a child put before it would
    // break each price check.
    static GameObject& Price(const Component& offer) {
        return offer.GetTransform().GetChild(0)->GetGameObject();
    }
    template <class T>
    T* MakeCounterOffer() {
        // Fits offers that hold one sprite of each kind. The gloves keep a list with one per pair,
        // so their test fills it by hand.
        T* offer = MakeOffer<T>();
        offer->WatchAdSprite = AdFace();
        offer->CoinsSprite = CoinFace();
        return offer;
    }
};

TEST_F(OffersTest, TheFaceShowsThePriceWhenTheWalletPaysItAndTheAdBadgeOtherwise) {
    GameplayController::SetSelectedVisualLevel(4);
    // Gives the two offers different prices, 500 for the multiplier and 500 + 2 x 100 = 700 for
    // the life, so one wallet can pay for one and not the other.
    StoredKeys::PlayerLife.Set(2);
    MultipleCoinsBtn* multiplier = MakeCounterOffer<MultipleCoinsBtn>();
    MultipleLifeBtn* life = MakeCounterOffer<MultipleLifeBtn>();
    // One coin short of the cheaper offer, so both must show the ad badge.
    SetCoins(499);
    runner->StepFrames(1);
    EXPECT_EQ(Face(*multiplier), AdFace());
    EXPECT_FALSE(Price(*multiplier).ActiveSelf());
    EXPECT_EQ(Face(*life), AdFace());

    SetCoins(500);
    runner->StepFrames(1);
    EXPECT_EQ(Face(*multiplier), CoinFace());
    EXPECT_TRUE(Price(*multiplier).ActiveSelf());
    EXPECT_EQ(Price(*multiplier).GetComponent<Text>()->text, "500");
    // Two lives bought: 700.
    EXPECT_EQ(Face(*life), AdFace());
    SetCoins(700);
    runner->StepFrames(1);
    EXPECT_EQ(Price(*life).GetComponent<Text>()->text, "700");
}

TEST_F(OffersTest, GlovesShowTheNextPairAndLeaveOnceAllAreBought) {
    GameplayController::SetSelectedVisualLevel(5);
    GlovesSprite* gloves = MakeOffer<GlovesSprite>();
    // Five pairs, numbered 0 to 4; the stored number is the pair owned, and the button shows the
    // one after it.
    for (int i = 0; i < 5; ++i) {
        gloves->CoinsSprite.push_back(SpriteLibrary::Get("gloves_" + std::to_string(i)));
        gloves->WatchAdSprite.push_back(AdFace());
    }
    StoredKeys::GlovesTextureNumber.Set(2);
    // Pair 2 is owned, so the price is 500 + 2 x 100 = 700 and the face is sprite 3. At 699 the ad
    // badge takes over.
    SetCoins(700);
    runner->StepFrames(1);
    EXPECT_EQ(Face(*gloves), gloves->CoinsSprite[3]);
    EXPECT_EQ(Price(*gloves).GetComponent<Text>()->text, "700");
    SetCoins(699);
    runner->StepFrames(1);
    EXPECT_EQ(Face(*gloves), AdFace());
    // Pair 4 is the last, so no next pair exists and the button hides itself.
    StoredKeys::GlovesTextureNumber.Set(4);
    runner->StepFrames(1);
    EXPECT_FALSE(gloves->GetGameObject().ActiveSelf());
}

TEST_F(OffersTest, TheFirstLevelsShowNoOffers) {
    GameplayController::SetSelectedVisualLevel(3);
    // More than enough for any first purchase, so the button's absence can only come from the
    // level.
    SetCoins(1000);
    MultipleCoinsBtn* offer = MakeCounterOffer<MultipleCoinsBtn>();
    runner->StepFrames(1);
    EXPECT_FALSE(offer->GetGameObject().ActiveSelf());
}

// Each offer, paid by coins at its exact price and by an ad one coin short.
TEST_F(OffersTest, EachOfferIsPaidByCoinsAtItsPriceAndByAnAdOneCoinShort) {
    struct Case {
        const char* name;
        const StoredKey* counter;
        std::function<void(GameplayController&)> buy;
        // What the purchase gave: the counter's step, or a heart.
        bool countsAdPurchase;
    };
    const Case cases[] = {
        {"gloves", &StoredKeys::GlovesTextureNumber, [](GameplayController& g) { g.GlovesUnlocked(); }, true},
        {"multiplier", &StoredKeys::MultipleCoinsUnlock, [](GameplayController& g) { g.MultipleReward(); },
         true},
        {"life", &StoredKeys::PlayerLife, [](GameplayController& g) { g.MultipleLife(); }, false},
    };
    StartAdNetwork();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Three hearts leave room for both lives bought below; at five hearts the life offer would
        // sell nothing.
        GameplayController* game = MakeGame(3);
        // A counter of 1 makes the price exactly 600, which empties the wallet and raises the
        // counter to 2. The next price is then 700, so 699 is one coin short.
        c.counter->Set(1);
        SetCoins(600);
        c.buy(*game);
        EXPECT_EQ(Coins(), 0);
        EXPECT_EQ(c.counter->Get(), 2);
        EXPECT_FALSE(AdShowing());

        SetCoins(699);
        c.buy(*game);
        // While the ad runs no offer takes a press.
        for (Button* button :
             {game->MultipleRewardBtn.Get(), game->MultipleLifeeBtn.Get(), game->GlovesBtn.Get()})
            EXPECT_FALSE(button->Interactable());
        // The ad is up after one second and has paid out after six. The wallet keeps its 699 coins
        // throughout.
        runner->RunSeconds(1);
        ASSERT_TRUE(AdShowing());
        runner->RunSeconds(5);
        EXPECT_EQ(Coins(), 699);
        // A life won by an ad does not raise its price.
        EXPECT_EQ(c.counter->Get(), c.countsAdPurchase ? 3 : 2);
        for (Button* button :
             {game->MultipleRewardBtn.Get(), game->MultipleLifeeBtn.Get(), game->GlovesBtn.Get()})
            EXPECT_TRUE(button->Interactable());
        // Controller and player are separate objects, and both must go before the next case makes
        // its own pair.
        Destroy(&game->GetGameObject());
        Destroy(&game->PlayerController()->GetGameObject());
        runner->StepFrames(1);
    }
    // One rewarded ad per offer: the coin purchases must leave no record.
    EXPECT_EQ(AdRecords(), std::vector<std::string>(3, "Rewarded reward granted"));
}

// A damaged store's counter prices as 0 when below it and as the largest balance when huge: no offer
// ever pays the player, and the counter steps on from there.
TEST_F(OffersTest, AnOutOfRangeCounterNeverMakesAnOfferPayThePlayer) {
    constexpr int32_t Max = std::numeric_limits<int32_t>::max();
    struct Case {
        const StoredKey* counter;
        std::function<void(GameplayController&)> buy;
        // The counter as stored, the wallet, which is exactly the expected price, and the counter
        // after the purchase.
        int32_t stored, coins, counterAfter;
    };
    const auto gloves = [](GameplayController& g) { g.GlovesUnlocked(); };
    const auto multiplier = [](GameplayController& g) { g.MultipleReward(); };
    const auto life = [](GameplayController& g) { g.MultipleLife(); };
    // Taken as it stands, -10 would price at 500 - 1000 = -500 and add coins; counted as 0 it
    // costs 500 and steps to 1. Max / 50 is 42949672, whose price of 4294967700 would wrap to 404
    // in 32 bits, so it is held at Max. A counter already at Max stays there, since one more step
    // would overflow.
    const Case cases[] = {
        {&StoredKeys::GlovesTextureNumber, gloves, -10, 500, 1},
        {&StoredKeys::GlovesTextureNumber, gloves, std::numeric_limits<int32_t>::min(), 500, 1},
        {&StoredKeys::MultipleCoinsUnlock, multiplier, -10, 500, 1},
        {&StoredKeys::MultipleCoinsUnlock, multiplier, Max, Max, Max},
        {&StoredKeys::PlayerLife, life, -10, 500, 1},
        {&StoredKeys::PlayerLife, life, Max / 50, Max, Max / 50 + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.counter->Name()) + " " + std::to_string(c.stored));
        GameplayController* game = MakeGame(3);
        c.counter->Set(c.stored);
        SetCoins(c.coins);
        c.buy(*game);
        EXPECT_EQ(Coins(), 0);
        EXPECT_EQ(c.counter->Get(), c.counterAfter);
        Destroy(&game->GetGameObject());
        Destroy(&game->PlayerController()->GetGameObject());
        runner->StepFrames(1);
    }
}

TEST_F(OffersTest, GlovesBoughtWithCoinsGiveTheButtonsBackHalfASecondLater) {
    GameplayController* game = MakeGame();
    // Locks the offer buttons, so that the two stages of unlocking can be told apart.
    game->BtnINneractableFalse();
    StoredKeys::GlovesTextureNumber.Set(1);
    SetCoins(600);
    game->GlovesUnlocked();
    EXPECT_EQ(StoredKeys::GlovesTextureNumber.Get(), 2);
    // The gloves button is free as soon as the purchase is made; the other two stay locked until
    // the half second has passed.
    EXPECT_TRUE(game->GlovesBtn->Interactable());
    EXPECT_FALSE(game->MultipleRewardBtn->Interactable());
    runner->RunSeconds(0.52f);
    EXPECT_TRUE(game->MultipleRewardBtn->Interactable());
    EXPECT_TRUE(game->MultipleLifeeBtn->Interactable());
}

TEST_F(OffersTest, NothingIsSoldOnceEveryPairOfGlovesIsBought) {
    StartAdNetwork();
    GameplayController* game = MakeGame();
    StoredKeys::GlovesTextureNumber.Set(4);
    // Covers both ways to pay: 5000 coins must not be spent, and an empty wallet must not lead to
    // an ad.
    for (const int32_t coins : {5000, 0}) {
        SetCoins(coins);
        game->GlovesUnlocked();
        runner->RunSeconds(1);
        EXPECT_EQ(Coins(), coins);
        EXPECT_EQ(StoredKeys::GlovesTextureNumber.Get(), 4);
        EXPECT_FALSE(AdShowing());
    }
}

TEST_F(OffersTest, ACoinMultiplierRaisesTheNextWinsAward) {
    GameplayController* game = MakeGame();
    // Exactly the first price, so the wallet is empty after the purchase and the later balance is
    // the award alone.
    SetCoins(500);
    game->MultipleReward();
    EXPECT_EQ(StoredKeys::MultipleCoins.Get(), 1);
    game->NextLevel();
    runner->RunSeconds(GameplayController::NextLevelDelay + 0.05f);
    EXPECT_EQ(Coins(), GameplayController::RaisedLevelAward);
    // The raise holds for one win: paying the award clears the key.
    EXPECT_EQ(StoredKeys::MultipleCoins.Get(), 0);
}

TEST_F(OffersTest, AnExtraLifeStopsAtFiveHearts) {
    SetCoins(5000);
    // One heart below the limit, so the first purchase fills the row and hides the offer.
    GameplayController* game = MakeGame(4);
    game->MultipleLife();
    EXPECT_EQ(game->PlayerController()->strength, 5);
    EXPECT_EQ(StoredKeys::PlayerLife.Get(), 1);
    EXPECT_FALSE(game->MultipleLifeBtn->ActiveSelf());
    EXPECT_EQ(Coins(), 4500);
    // Full: nothing more, whatever the wallet.
    game->MultipleLife();
    // With an empty wallet the call would turn to an ad if the full row did not stop it first.
    SetCoins(0);
    game->MultipleLife();
    runner->RunSeconds(1);
    EXPECT_EQ(game->PlayerController()->strength, 5);
    EXPECT_EQ(StoredKeys::PlayerLife.Get(), 1);
    EXPECT_FALSE(AdShowing());
}
