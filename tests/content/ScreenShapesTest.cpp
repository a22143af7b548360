#include <string>

#include "app/ScreenButtons.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "sdk/adnetwork/AdOverlay.h"
#include "src/game/GameplayController.h"
#include "src/game/PlayerController.h"
#include "src/game/UIManager.h"
#include "tests/support/WorldFixture.h"

using namespace Engine;

namespace {

struct Shape {
    int width, height;
    // Resized (or turned) to this shape once the level is up, from a phone's portrait screen.
    bool midLevel;
};

void PrintTo(const Shape& shape, std::ostream* out) {
    *out << shape.width << "x" << shape.height << (shape.midLevel ? " mid-level" : "");
}

// Every screen of a level on tablets, squares, very tall or wide windows and phones turned on their side:
// each button that is up can be tapped, none pushed off the screen or under another widget (or the banner
// ad).
class ScreenShapesTest : public WorldFixture, public ::testing::WithParamInterface<Shape> {
protected:
    ScreenShapesTest() : WorldFixture(Quiet, 1.0f / 60.0f) {}

    void SetUp() override {
        WorldFixture::SetUp();
        if (GetParam().midLevel) {
            Screen::SetSize(540, 960);
        } else {
            Screen::SetSize(GetParam().width, GetParam().height);
        }
    }
    void TearDown() override {
        Screen::SetSize(540, 960);
        WorldFixture::TearDown();
    }
    void Play(int32_t visualLevel) {
        OpenShippedLevel(visualLevel);
        ASSERT_FALSE(HasFatalFailure());
        Screen::SetSize(GetParam().width, GetParam().height);
        runner->StepFrames(2);
    }
    // The panel is up and a finger reaches each of its buttons that takes a press.
    static void ExpectAllInReach(const char* screen, const GameObject* panel) {
        ASSERT_TRUE(panel && panel->ActiveInHierarchy()) << screen;
        std::string outOfReach;
        int shown = 0;
        for (Button* button : panel->GetComponentsInChildren<Button>()) {
            if (!button->IsActiveAndEnabled() || !button->Interactable()) continue;
            ++shown;
            if (!ScreenButtons::TapPoint(*button)) outOfReach += " " + button->GetGameObject().Name();
        }
        EXPECT_GT(shown, 0) << screen;
        EXPECT_EQ(outOfReach, "") << screen;
    }
};

TEST_P(ScreenShapesTest, FromTheStartCoverToTheFailedScreenEveryButtonIsInReach) {
    Play(8);
    GameplayController* game = GameplayController::Instance();
    const UIManager& ui = *game->UIManager();
    Transform* canvas = ui.gameplayPanel->GetTransform().Parent();
    auto at = [&](const char* path) { return &canvas->Find(path)->GetGameObject(); };
    // The start cover with its offers, the settings screen and its reset question.
    ExpectAllInReach("start cover", at("GameplayPanel/TapToStart"));
    at("GameplayPanel/TapToStart/SettingsButton")->GetComponent<Button>()->Click();
    runner->RunSeconds(1);
    ExpectAllInReach("settings", at("Settings/SettingsPanel"));
    at("Settings/SettingsPanel/Card/ResetProgressButton")->GetComponent<Button>()->Click();
    runner->RunSeconds(1);
    ExpectAllInReach("reset question", at("Settings/ResetConfirm"));
    at("Settings/ResetConfirm")->SetActive(false);
    at("Settings/SettingsPanel")->SetActive(false);
    runner->StepFrames(2);

    ASSERT_TRUE(ScreenButtons::Tap(*at("GameplayPanel/TapToStart")->GetComponent<Button>()));
    runner->RunSeconds(1);
    ExpectAllInReach("fight", ui.gameplayPanel.Get());
    ASSERT_NE(ScreenButtons::PauseButton(), nullptr);
    ScreenButtons::Tap(*ScreenButtons::PauseButton());
    // Past the pause's interstitial.
    runner->RunSeconds(2.5f);
    LocalAds::AdOverlay::PressClose();
    runner->RunSeconds(1);
    ExpectAllInReach("pause", game->pausePanel.Get());
    game->UnPause();
    runner->RunSeconds(1);

    PlayerController* player = game->PlayerController();
    while (!player->IsDead()) player->Death();
    runner->RunSeconds(3);
    ExpectAllInReach("revive offer", ui.LevelRevivePanel.Get());
    runner->RunSeconds(6);
    ExpectAllInReach("revive offer run out", ui.LevelRevivePanel.Get());
    game->NoThanksResetGameOver();
    runner->RunSeconds(2);
    ExpectAllInReach("failed", ui.levelFailedPanel.Get());
}

TEST_P(ScreenShapesTest, TheWinsScreensButtonsAreInReach) {
    Play(2);
    GameplayController* game = GameplayController::Instance();
    const UIManager& ui = *game->UIManager();
    game->ResetTime();
    runner->RunSeconds(1);
    while (GameplayController::EnemyCount() > 0) game->RemoveEnemy(nullptr);
    runner->RunSeconds(2);
    ExpectAllInReach("level complete", ui.levelCompletePanel.Get());
    game->NextLevel();
    runner->RunSeconds(3);
    ExpectAllInReach("reward", ui.UserRewardPanel.Get());
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapesTest,
                         ::testing::Values(Shape{768, 1024, false}, Shape{1024, 768, false},
                                           Shape{800, 800, false}, Shape{540, 1620, false},
                                           Shape{2400, 600, false}, Shape{1024, 768, true},
                                           Shape{800, 800, true}, Shape{1620, 540, true},
                                           Shape{540, 1620, true},
                                           // Short enough for the banner ad to reach the power bar.
                                           Shape{640, 360, true}, Shape{200, 400, false}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height) +
                                    (info.param.midLevel ? "MidLevel" : "");
                         });

}  // namespace
