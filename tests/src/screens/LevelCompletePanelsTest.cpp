/*
 * Checks the win screen in both layouts: the needle's multiplier, the award it shows and stores,
 * the delayed refusal button, and the coin flight that counts the wallet label up. MakeScreen
 * builds the panel inactive, wires its fields and then activates it, because activation is when
 * the screen picks a layout for the stored level. Tests that need a fixed multiplier call Aim and
 * step a frame, so that the screen recomputes the amount from the new angle. The flight only
 * changes labels and coins; the last two tests go through GameplayController, where the reward is
 * paid or, without a connection, nothing happens.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/tween/TweenAnimation.h"
#include "src/screens/LevelCompletePanels.h"
#include "tests/src/screens/ScreensFixture.h"

using namespace Engine;

namespace {

// The dial's bounds, one case on each side of each.
struct NeedleCase {
    float z;
    int32_t multiplier;
};
// Bounds do not all belong to the same side: exactly 20 still gives 2, while exactly 40 already
// gives 4. The factors rise to 5 between 62.5 and 82.5 and fall again to 1 from 150 on, so 50
// degrees, used further down, means times four.
constexpr NeedleCase NeedleCases[] = {
    {0, 2},     {20, 2},     {20.5f, 3},  {39.9f, 3}, {40, 4},     {62.5f, 4},
    {62.6f, 5}, {72, 5},     {82.5f, 5},  {82.6f, 4}, {103.4f, 4}, {103.5f, 3},
    {125, 3},   {125.1f, 2}, {149.9f, 2}, {150, 1},   {359.9f, 1},
};

}  // namespace

TEST(NeedleTest, EachBoundFallsOnItsSide) {
    for (const NeedleCase& c : NeedleCases)
        EXPECT_EQ(LevelCompletePanels::MultiplierAt(c.z), c.multiplier) << "at " << c.z << " degrees";
}

// The win screen as the game scene lays it out: both layouts, the needle, ten coins per layout.
class LevelCompletePanelsTest : public ScreensFixture {
protected:
    // The level must be stored before the root is activated, since the layout and the award are
    // settled during activation; tests read both without stepping a frame.
    LevelCompletePanels* MakeScreen(int32_t visualLevel) {
        GameplayController::SetSelectedVisualLevel(visualLevel);
        GameObject* root = GameObject::Create("LevelCompletePanel");
        root->SetActive(false);
        auto* screen = root->AddComponent<LevelCompletePanels>();
        auto child = [&](const std::string& name) {
            GameObject* o = GameObject::Create(name);
            o->GetTransform().SetParent(&root->GetTransform(), false);
            return o;
        };
        // The old panel carries its own Button because the flight test checks that the screen
        // locks it and later releases it.
        screen->oldPanel = child("OldPanel");
        screen->oldPanel->AddComponent<Button>();
        screen->newPanel = child("NewPanel");
        GameObject* arrow = child("Needle");
        // The sweep's end angle. The tween keeps turning the arrow until Aim stops it.
        arrow->AddComponent<TweenAnimation>()->to = {0, 0, 150};
        screen->Arrow = &arrow->GetTransform();
        screen->noThanks = child("NoThanks");
        screen->noThanks->AddComponent<Button>();
        // Each pass makes a separate label object, so the two layouts' awards can be read apart.
        for (auto* field : {&screen->lvlCompleteCoinsoldPanel, &screen->lvlCompleteCoinsnewPanel})
            *field = &MakeLabel("Award")->GetGameObject();
        screen->multipleCoinsTxt = MakeLabel("Multiplied");
        // The rewarded object and the multiplied text are one and the same label here.
        screen->lvlCompleteCoinsNewPanelRewarded = &screen->multipleCoinsTxt->GetGameObject();
        screen->IncrementalCoinsTextoldPAnel = MakeLabel("OldWallet");
        screen->IncrementalCoinsTextnewPAnel = MakeLabel("NewWallet");
        // Ten coins per layout make each coin worth a tenth of the award. They start inactive, so
        // a coin that is active later was shown by the flight.
        for (int i = 0; i < 10; ++i) {
            screen->CoinsMove.push_back(child("OldCoin"));
            screen->CoinsMoveNewPanel.push_back(child("NewCoin"));
            screen->CoinsMove.back()->SetActive(false);
            screen->CoinsMoveNewPanel.back()->SetActive(false);
        }
        // The interval between coins; the flight tests wait in steps of this length, so changing
        // it means changing their times too.
        screen->CoinsMoveDelay = 0.1f;
        root->SetActive(true);
        return screen;
    }
    // Stops the tween first, otherwise the next frame would turn the arrow away from the angle set
    // here. The amount follows only after a frame has run.
    static void Aim(LevelCompletePanels& screen, float degrees) {
        screen.Arrow->GetGameObject().GetComponent<TweenAnimation>()->Stop();
        screen.Arrow->SetLocalEulerAngles({0, 0, degrees});
    }
    // Counts the old layout's coins only; coins of the new layout must be checked through
    // CoinsMoveNewPanel.
    static int ShownCoins(const LevelCompletePanels& screen) {
        int shown = 0;
        for (const auto& coin : screen.CoinsMove) shown += coin->ActiveSelf();
        return shown;
    }
};

TEST_F(LevelCompletePanelsTest, UpToLevelThreeTheOldPanelShowsTheAwardAlone) {
    SetCoins(40);
    LevelCompletePanels* screen = MakeScreen(3);
    // A few frames pass so that a needle wrongly at work on this layout would have had time to
    // store a multiplied amount; the key must still be 0.
    runner->StepFrames(3);
    EXPECT_EQ(LevelCompletePanels::Instance(), screen);
    EXPECT_TRUE(screen->oldPanel->ActiveSelf());
    EXPECT_FALSE(screen->newPanel->ActiveSelf());
    EXPECT_FALSE(screen->Arrow->GetGameObject().ActiveSelf());
    EXPECT_FALSE(screen->noThanks->ActiveSelf());
    EXPECT_EQ(StoredKeys::LevelCoins.Get(), 100);
    EXPECT_EQ(screen->lvlCompleteCoinsoldPanel->GetComponent<Text>()->text, "100");
    EXPECT_EQ(screen->IncrementalCoinsTextoldPAnel->text, "40");
    EXPECT_EQ(StoredKeys::MultipleCoinsText.Get(), 0);
}

TEST_F(LevelCompletePanelsTest, FromLevelFourTheNeedleMultipliesTheRaisedAward) {
    // Set before the screen opens, because the award is fixed at opening: with this key at 1 it is
    // 200 instead of 100.
    StoredKeys::MultipleCoins.Set(1);
    LevelCompletePanels* screen = MakeScreen(4);
    EXPECT_FALSE(screen->oldPanel->ActiveSelf());
    EXPECT_TRUE(screen->newPanel->ActiveSelf());
    EXPECT_TRUE(screen->Arrow->GetGameObject().GetComponent<TweenAnimation>()->IsPlaying());
    EXPECT_EQ(StoredKeys::LevelCoins.Get(), 200);
    // Each amount is the raised award times the factor: 200 x 2 at 20 degrees, 200 x 3 at 20.5,
    // 200 x 5 at 72 and 200 x 1 at 150.
    const struct {
        float z;
        int32_t amount;
    } cases[] = {{20, 400}, {20.5f, 600}, {72, 1000}, {150, 200}};
    for (const auto& c : cases) {
        Aim(*screen, c.z);
        runner->StepFrames(1);
        EXPECT_EQ(screen->multipleCoinsTxt->text, std::to_string(c.amount)) << c.z;
        EXPECT_EQ(StoredKeys::MultipleCoinsText.Get(), c.amount) << c.z;
    }
}

TEST_F(LevelCompletePanelsTest, NoThanksIsHiddenForThreeSecondsThenGrowsIn) {
    LevelCompletePanels* screen = MakeScreen(5);
    const auto scale = [&] { return screen->noThanks->GetTransform().LocalScale().x; };
    // The first two checks fall at 0.04 and 2.94 seconds, just inside the hidden time. The third
    // falls at 3.34, by which time the growth must have finished.
    runner->RunSeconds(0.04f);
    EXPECT_FLOAT_EQ(scale(), 0);
    runner->RunSeconds(2.9f);
    EXPECT_FLOAT_EQ(scale(), 0);
    runner->RunSeconds(0.4f);
    EXPECT_FLOAT_EQ(scale(), 1);
}

TEST_F(LevelCompletePanelsTest, TheCoinFlightCountsUpATenthPerCoin) {
    SetCoins(250);
    LevelCompletePanels* screen = MakeScreen(2);
    screen->CoinsMovement();
    // The check comes before the wait, so the first coin must appear within the CoinsMovement call
    // itself. Coin 4, for example, is checked after 0.3 seconds with the label at 250 + 40 = 290.
    for (int coin = 1; coin <= 10; ++coin) {
        EXPECT_EQ(ShownCoins(*screen), coin);
        EXPECT_EQ(screen->IncrementalCoinsTextoldPAnel->text, std::to_string(250 + 10 * coin));
        EXPECT_EQ(screen->IncrementalCoinsTextnewPAnel->text, std::to_string(250 + 10 * coin));
        runner->RunSeconds(0.1f);
    }
    EXPECT_EQ(screen->IncrementalCoinsTextoldPAnel->text, "350");
    // The flight only animates: the controller pays.
    EXPECT_EQ(Coins(), 250);
    // Once the award is on its way, the screen's buttons take no second press; closing gives them back.
    Button* next = screen->oldPanel->GetComponent<Button>();
    EXPECT_FALSE(next->Interactable());
    screen->GetGameObject().SetActive(false);
    EXPECT_TRUE(next->Interactable());
}

TEST_F(LevelCompletePanelsTest, TheRewardedFlightCountsTheMultipliedAmount) {
    LevelCompletePanels* screen = MakeScreen(6);
    Aim(*screen, 50);
    // Without this frame the amount would not yet reflect the 50 degrees. The flight then adds 400
    // to an empty wallet, 40 per coin.
    runner->StepFrames(1);
    screen->CoinsMovementRewarded();
    runner->RunSeconds(1.05f);
    EXPECT_EQ(screen->IncrementalCoinsTextnewPAnel->text, "400");
}

TEST_F(LevelCompletePanelsTest, AFigureThatIsNotANumberEndsTheFlight) {
    LevelCompletePanels* screen = MakeScreen(2);
    screen->IncrementalCoinsTextoldPAnel->text = "12a";
    screen->CoinsMovement();
    runner->RunSeconds(0.5f);
    // The first coin is already shown when the label is found unreadable; no second one follows,
    // and the text stays as it was.
    EXPECT_EQ(ShownCoins(*screen), 1);
    EXPECT_EQ(screen->IncrementalCoinsTextoldPAnel->text, "12a");
    EXPECT_TRUE(log.Contains("LevelCompletePanels: the coin flight's labels do not hold whole numbers"));
}

// The rewarded path of the win: the ad's reward runs the flight, then pays the award under the needle.
TEST_F(LevelCompletePanelsTest, TheMultipliedAwardAtTimesFourPaysFourHundred) {
    // The override is global state, so the test hands it back with -1 at the end; a left-over
    // value would reach later tests.
    Device::OverrideReachability(2);
    StartAdNetwork();
    GameplayController* game = MakeGame();
    SetCoins(30);
    LevelCompletePanels* screen = MakeScreen(5);
    Aim(*screen, 50);
    runner->StepFrames(1);
    game->CompleteMultipleReward();
    // The ad has to finish before the flight starts, hence the wait of up to seven seconds. A
    // first coin in either layout counts as the start.
    ASSERT_TRUE(runner->RunUntil(
        [&] { return ShownCoins(*screen) > 0 || screen->CoinsMoveNewPanel[0]->ActiveSelf(); }, 7));
    // The wallet is still untouched when the flight begins. Payment comes after it: 30 + 100 x 4 =
    // 430, with the level moved on from 5 to 6.
    EXPECT_EQ(Coins(), 30);
    runner->RunSeconds(2.1f);
    EXPECT_EQ(Coins(), 430);
    EXPECT_EQ(StoredKeys::LevelCoins.Get(), 400);
    EXPECT_EQ(GameplayController::SelectedVisualLevel(), 6);
    EXPECT_TRUE(game->uiManager->UserRewardPanel->ActiveSelf());
    EXPECT_EQ(AdRecords(), std::vector<std::string>{"Rewarded reward granted"});
    Device::OverrideReachability(-1);
}

TEST_F(LevelCompletePanelsTest, WithoutAConnectionTheMultipliedAwardShowsNothing) {
    Device::OverrideReachability(0);
    StartAdNetwork();
    GameplayController* game = MakeGame();
    MakeScreen(5);
    game->CompleteMultipleReward();
    // As long as the rewarded path is given to reach its first coin, so an ad or a level change
    // that came late would still be caught.
    runner->RunSeconds(7);
    EXPECT_TRUE(log.Contains("Error. Check internet connection!"));
    EXPECT_FALSE(AdShowing());
    EXPECT_TRUE(AdRecords().empty());
    EXPECT_EQ(GameplayController::SelectedVisualLevel(), 5);
    Device::OverrideReachability(-1);
}
