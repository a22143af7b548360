/*
 * Checks the progress panel shown after a win and what GetNewPower does when the player goes on.
 * The panel reads the stored visual level each time it is activated, picks its pictures,
 * percentage and button, and then animates the covering image's fill. GetNewPower either goes
 * straight to loading, with an interstitial, or first shows a rewarded ad whose reward stores the
 * power. The tests follow this through stored keys, the ad records and the log line that marks the
 * attempted scene load.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/SpriteLibrary.h"
#include "src/screens/NewPowerImages.h"
#include "tests/src/screens/ScreensFixture.h"

using namespace Engine;

class NewPowerTest : public ScreensFixture {
protected:
    // The reward panel's progress, with a picture of its own for every field.
    NewPowerImages* MakePanel() {
        // Left inactive on return: the caller stores a level first and then activates the panel,
        // which is when the panel reads it.
        GameObject* root = GameObject::Create("UserRewardPanel");
        root->SetActive(false);
        auto* panel = root->AddComponent<NewPowerImages>();
        panel->percentageTxt = MakeLabel("Percentage", "unchanged");
        panel->PowerImage = GameObject::Create("Picture")->AddComponent<Image>();
        panel->fadePowerImage = GameObject::Create("Hidden")->AddComponent<Image>();
        // Names and field pointers run in parallel, the four pictures first and then the four
        // fades. All eight sprites differ, so a mix-up between any two fields fails a comparison.
        const char* names[] = {"water", "leaf", "stone", "thunder", "fire", "heart", "coin", "ring"};
        const Sprite** fields[] = {&panel->waterSprite,     &panel->leafSprite,       &panel->stoneSprite,
                                   &panel->thunderSprite,   &panel->fadeWaterSprite,  &panel->fadeLeafSprite,
                                   &panel->fadeStoneSprite, &panel->fadeThunderSprite};
        for (size_t i = 0; i < 8; ++i) *fields[i] = SpriteLibrary::Get(names[i]);
        panel->NextBtnAd = MakeButton("NextBtnAd");
        panel->NextBtnSimple = MakeButton("NextBtnSimple");
        return panel;
    }
    // Matches the whole record text, so rewarded ads in the same list are not counted.
    int Interstitials() const {
        const auto records = AdRecords();
        return static_cast<int>(std::count(records.begin(), records.end(), "Interstitial shown"));
    }
};

TEST_F(NewPowerTest, EachWinShowsHowFarTheNextPowerHasCome) {
    struct Row {
        int32_t level;
        const char* picture;
        const char* fade;
        // The covering image's fill when the panel opens and after the animation; it shrinks as
        // the percentage grows.
        float from, to;
        const char* percentage;
        bool adButton;
    };
    // Water and Leaf come in a single level, Stone and Thunder over three. Level 4 starts at the
    // 0.66 where level 3 ended and goes down to 0.33, shown as 66%. Only the levels that complete
    // Stone and Thunder, 5 and 8, offer the ad button.
    const Row rows[] = {
        {1, "water", "fire", 1, 0, "100%", false},          {2, "leaf", "heart", 1, 0, "100%", false},
        {3, "stone", "coin", 1, 0.66f, "33%", false},       {4, "stone", "coin", 0.66f, 0.33f, "66%", false},
        {5, "stone", "coin", 0.33f, 0, "100%", true},       {6, "thunder", "ring", 1, 0.66f, "33%", false},
        {7, "thunder", "ring", 0.66f, 0.33f, "66%", false}, {8, "thunder", "ring", 0.33f, 0, "100%", true},
    };
    NewPowerImages* panel = MakePanel();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.level);
        GameplayController::SetSelectedVisualLevel(row.level);
        panel->GetGameObject().SetActive(true);
        EXPECT_EQ(panel->PowerImage->sprite, SpriteLibrary::Get(row.picture));
        EXPECT_EQ(panel->fadePowerImage->sprite, SpriteLibrary::Get(row.fade));
        EXPECT_FLOAT_EQ(panel->fadePowerImage->fillAmount, row.from);
        EXPECT_EQ(panel->percentageTxt->text, row.percentage);
        EXPECT_EQ(panel->NextBtnAd->GetGameObject().ActiveSelf(), row.adButton);
        EXPECT_EQ(panel->NextBtnSimple->GetGameObject().ActiveSelf(), !row.adButton);
        // Slightly longer than the fill animation, so the end value is read after it has settled.
        runner->RunSeconds(NewPowerImages::FillTime + 0.05f);
        EXPECT_NEAR(panel->fadePowerImage->fillAmount, row.to, 1e-4f);
        // Closing the panel makes the next row's activation a fresh one; the same panel serves all
        // rows.
        panel->GetGameObject().SetActive(false);
    }
    // Water and Leaf are granted by being shown; Stone and Thunder wait for their ad.
    EXPECT_EQ(StoredKeys::WaterPower.Get(), 1);
    EXPECT_EQ(StoredKeys::LeafPower.Get(), 1);
    EXPECT_EQ(StoredKeys::StonePower.Get(), 0);

    // Past the table: only the buttons are set.
    GameplayController::SetSelectedVisualLevel(9);
    // The text still reads 100% because level 8 left it there, not because level 9 wrote it.
    panel->GetGameObject().SetActive(true);
    EXPECT_EQ(panel->percentageTxt->text, "100%");
    EXPECT_FALSE(panel->NextBtnAd->GetGameObject().ActiveSelf());
    EXPECT_TRUE(panel->NextBtnSimple->GetGameObject().ActiveSelf());
}

TEST_F(NewPowerTest, AnOrdinaryLevelGoesOnWithoutAnAdAndWithAnInterstitial) {
    StartAdNetwork();
    GameplayController* game = MakeGame();
    GameplayController::SetSelectedVisualLevel(7);
    game->GetNewPower();
    EXPECT_TRUE(game->uiManager->loadinpanel->ActiveSelf());
    // The test world has no scene 1 to load, so this log line is the proof that loading was
    // attempted.
    runner->RunSeconds(0.15f);
    EXPECT_TRUE(log.Contains("scene 1 is not in the build list"));
    runner->RunSeconds(6);
    EXPECT_EQ(AdRecords(), std::vector<std::string>{"Interstitial shown"});
}

TEST_F(NewPowerTest, StoneAndThunderComeWithTheirAdAndNoInterstitialFollows) {
    // The stored levels are 6 and 9, one above the levels 5 and 8 whose panel shows the ad button.
    const struct {
        int32_t level;
        const StoredKey* power;
    } cases[] = {{6, &StoredKeys::StonePower}, {9, &StoredKeys::ThunderPower}};
    StartAdNetwork();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        GameplayController* game = MakeGame();
        GameplayController::SetSelectedVisualLevel(c.level);
        game->GetNewPower();
        // One second in, the ad is up but nothing is granted and loading has not begun. Both must
        // wait for the reward, which has arrived five seconds later.
        runner->RunSeconds(1);
        EXPECT_TRUE(AdShowing());
        EXPECT_EQ(c.power->Get(), 0);
        EXPECT_FALSE(game->uiManager->loadinpanel->ActiveSelf());
        runner->RunSeconds(5);
        EXPECT_EQ(c.power->Get(), 1);
        EXPECT_TRUE(game->uiManager->loadinpanel->ActiveSelf());
        // The same wait in which the ordinary level gets its interstitial; here none may turn up.
        runner->RunSeconds(6);
        // Each case makes its own controller, so the old one is destroyed and a frame stepped
        // before the next begins.
        Destroy(&game->GetGameObject());
        runner->StepFrames(1);
    }
    EXPECT_EQ(Interstitials(), 0);
    EXPECT_EQ(AdRecords(), std::vector<std::string>(2, "Rewarded reward granted"));
}

TEST_F(NewPowerTest, AnAdClosedEarlyLeavesThePanelForAnotherTry) {
    StartAdNetwork(R"({"closeEarlyAfterSeconds": 1})");
    GameplayController* game = MakeGame();
    GameplayController::SetSelectedVisualLevel(6);
    game->GetNewPower();
    // Long enough for the ad to open, close after its one second, and for a mistaken grant or
    // scene load to show.
    runner->RunSeconds(6);
    EXPECT_EQ(StoredKeys::StonePower.Get(), 0);
    EXPECT_FALSE(game->uiManager->loadinpanel->ActiveSelf());
    EXPECT_FALSE(log.Contains("scene 1 is not in the build list"));
}
