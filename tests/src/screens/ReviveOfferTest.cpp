/*
 * Checks the revive offer: its five-second countdown, the button that earns a revival by watching
 * an ad, and the one that refuses it. Activating the panel starts the countdown, which moves the
 * label and bar once a second and finally hides the ad offer. The buttons report through events
 * shared by the whole class, so the player and the ChoiceCounter used here can listen without
 * knowing the panel. A revival is announced only after the ad's reward, a refusal without any ad.
 */
#include <gtest/gtest.h>

#include "src/screens/ReviveButton.h"
#include "src/screens/RevivePAnel.h"
#include "tests/src/screens/ScreensFixture.h"

using namespace Engine;

namespace {

// Counts the revive offer's two notifications.
class ChoiceCounter : public Component {
public:
    int revives = 0;
    int refusals = 0;
    // Listens only while enabled. The events belong to the class and outlive this component, so
    // each Add needs its matching Remove.
    void OnEnable() override {
        ReviveButton::OnReviveButtonPressed.Add(this, &ChoiceCounter::Revived);
        ReviveButton::OnNoThanksButtonPressed.Add(this, &ChoiceCounter::Refused);
    }
    void OnDisable() override {
        ReviveButton::OnReviveButtonPressed.Remove(this, &ChoiceCounter::Revived);
        ReviveButton::OnNoThanksButtonPressed.Remove(this, &ChoiceCounter::Refused);
    }
    void Revived() { ++revives; }
    void Refused() { ++refusals; }
};

}  // namespace

class ReviveOfferTest : public ScreensFixture {
protected:
    // Wires the panel while inactive, then activates it, which starts the countdown. It also sets
    // reviveButton, so tests must call it before pressing anything.
    RevivePAnel* MakePanel() {
        GameObject* root = GameObject::Create("LevelRevivePanel");
        root->SetActive(false);
        auto* panel = root->AddComponent<RevivePAnel>();
        // A starting text other than 5, so the first check proves that the panel writes the label
        // itself when shown.
        panel->ReviveTime = MakeLabel("Seconds", "9");
        panel->ReviveBar = GameObject::Create("Fill")->AddComponent<Image>();
        panel->AdData = GameObject::Create("AdData");
        panel->AdData->GetTransform().SetParent(&root->GetTransform(), false);
        reviveButton = panel->AdData->AddComponent<ReviveButton>();
        root->SetActive(true);
        return panel;
    }
    ReviveButton* reviveButton = nullptr;
};

TEST_F(ReviveOfferTest, TheCountdownStepsEachSecondAndThenHidesTheAdOffer) {
    RevivePAnel* panel = MakePanel();
    // The bar shows the seconds left out of five, so 4 gives 4 / 5 = 0.8.
    const struct {
        const char* text;
        float fill;
    } steps[] = {{"5", 1}, {"4", 0.8f}, {"3", 0.6f}, {"2", 0.4f}, {"1", 0.2f}, {"0", 0}};
    // The first row is checked before any time has passed: the panel must read 5 with a full bar
    // as soon as it is active.
    for (const auto& step : steps) {
        EXPECT_EQ(panel->ReviveTime->text, step.text);
        EXPECT_FLOAT_EQ(panel->ReviveBar->fillAmount, step.fill) << step.text;
        EXPECT_EQ(panel->AdData->ActiveSelf(), std::string(step.text) != "0");
        runner->RunSeconds(1);
    }
    // Over: nothing restarts it.
    runner->RunSeconds(3);
    EXPECT_EQ(panel->ReviveTime->text, "0");
    EXPECT_FALSE(panel->AdData->ActiveSelf());

    // Each showing counts down anew.
    panel->GetGameObject().SetActive(false);
    panel->GetGameObject().SetActive(true);
    EXPECT_EQ(panel->ReviveTime->text, "5");
    EXPECT_FLOAT_EQ(panel->ReviveBar->fillAmount, 1);
}

TEST_F(ReviveOfferTest, ALabelOutsideTheCountdownIsNeverChangedAndTheStepsGoOn) {
    RevivePAnel* panel = MakePanel();
    // The label itself holds the countdown's state. 7 is not one of its steps, so each tick leaves
    // both the text and the bar alone.
    panel->ReviveTime->text = "7";
    panel->ReviveBar->SetFillAmount(0.5f);
    runner->RunSeconds(4);
    EXPECT_EQ(panel->ReviveTime->text, "7");
    EXPECT_FLOAT_EQ(panel->ReviveBar->fillAmount, 0.5f);
    // Still stepping: a "2" written now counts on.
    panel->ReviveTime->text = "2";
    runner->RunSeconds(1);
    EXPECT_EQ(panel->ReviveTime->text, "1");
    EXPECT_TRUE(panel->AdData->ActiveSelf());
}

TEST_F(ReviveOfferTest, ReviveComesOnceFromTheAdsRewardAndRevivesThePlayer) {
    StartAdNetwork();
    // One heart, so the strength of 1 checked after the revival is the full amount the player
    // started with.
    GameplayController* game = MakeGame(1);
    auto* counter = GameObject::Create("Counter")->AddComponent<ChoiceCounter>();
    PlayerController* player = game->PlayerController();
    player->Death();
    ASSERT_TRUE(player->IsDead());
    // Death leads to game over only after this delay, and the revival has to undo that state as
    // well.
    runner->RunSeconds(PlayerController::GameOverDelay + 0.05f);
    MakePanel();
    // The press comes with two seconds of the countdown left, while the offer is still shown.
    runner->RunSeconds(3);
    reviveButton->ReviveButtonPressed();
    runner->RunSeconds(1);
    EXPECT_TRUE(AdShowing());
    EXPECT_EQ(counter->revives, 0);
    runner->RunSeconds(5);
    EXPECT_EQ(counter->revives, 1);
    EXPECT_EQ(counter->refusals, 0);
    EXPECT_FALSE(player->IsDead());
    EXPECT_EQ(player->strength, 1);
    EXPECT_FALSE(GameplayController::IsGameOver());
    // Further time must not bring a second notification for the same reward.
    runner->RunSeconds(5);
    EXPECT_EQ(counter->revives, 1);
    EXPECT_EQ(AdRecords(), std::vector<std::string>{"Rewarded reward granted"});
}

TEST_F(ReviveOfferTest, ThePlayerListensOnceHoweverOftenItIsEnabled) {
    GameplayController* game = MakeGame();
    GameObject& player = game->PlayerController()->GetGameObject();
    player.SetActive(false);
    player.SetActive(true);
    // No ChoiceCounter exists in this test, so the single listener is the player. A count of 2
    // would mean that enabling it again had added it twice.
    EXPECT_EQ(ReviveButton::OnReviveButtonPressed.Count(), 1);
    EXPECT_EQ(ReviveButton::OnNoThanksButtonPressed.Count(), 1);
    player.SetActive(false);
    EXPECT_EQ(ReviveButton::OnReviveButtonPressed.Count(), 0);
}

TEST_F(ReviveOfferTest, NoThanksRefusesWithoutAnAd) {
    StartAdNetwork();
    auto* counter = GameObject::Create("Counter")->AddComponent<ChoiceCounter>();
    MakePanel();
    reviveButton->NoThnaksPressed();
    // As long as the revive test takes from press to reward, so an ad started by mistake would
    // show up in the records.
    runner->RunSeconds(6);
    EXPECT_EQ(counter->refusals, 1);
    EXPECT_EQ(counter->revives, 0);
    EXPECT_FALSE(AdShowing());
    EXPECT_TRUE(AdRecords().empty());
}

TEST_F(ReviveOfferTest, AnAdClosedEarlyGrantsNothingAndLeavesTheOffer) {
    // The ad ends after two seconds, before its reward is due.
    StartAdNetwork(R"({"closeEarlyAfterSeconds": 2})");
    auto* counter = GameObject::Create("Counter")->AddComponent<ChoiceCounter>();
    RevivePAnel* panel = MakePanel();
    reviveButton->ReviveButtonPressed();
    // Runs well past the early close, so a late revival would be counted. The panel itself must
    // still be open.
    runner->RunSeconds(8);
    EXPECT_EQ(counter->revives, 0);
    EXPECT_TRUE(panel->GetGameObject().ActiveSelf());
    EXPECT_EQ(AdRecords(), std::vector<std::string>{"Rewarded closed early"});
}
