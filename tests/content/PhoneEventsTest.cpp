/*
 * Plays the shipped scenes headless and sends them what a phone would: going to the background,
 * coming back and the Back key. The cases first load the scenes and wait until the game controller
 * exists and the time scale is 0, which is the level waiting under its start cover. Only then do
 * they bring the game into the state they need and send the event. The pause case runs once for
 * each PhoneEvent, while the other two are plain tests on the same fixture.
 */
#include <functional>
#include <optional>

#include "app/BackgroundPause.h"
#include "app/DesktopKeys.h"
#include "engine/core/Time.h"
#include "engine/device/AppLifecycle.h"
#include "engine/device/DesktopLoop.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "sdk/adnetwork/AdOverlay.h"
#include "src/game/GameplayController.h"
#include "src/game/PlayerController.h"
#include "src/game/UIManager.h"
#include "src/levels/GameScenes.h"
#include "src/screens/RevivePAnel.h"
#include "tests/support/WorldFixture.h"

using namespace Engine;

namespace {

// One parameter of the pause test. The name also becomes the ending of the test's name, so it may
// hold only letters, digits and underscores.
struct PhoneEvent {
    const char* name;
    std::function<void()> send;
    // The pause asks for an interstitial, unless the app is away from the screen.
    bool showsAnAd;
};

// GoogleTest finds this function by the argument's type and prints the name where it would
// otherwise dump the struct's bytes.
void PrintTo(const PhoneEvent& event, std::ostream* out) {
    *out << event.name;
}

// What a phone does to a level in play: the app sent to the background, the Back key.
class PhoneEventsTest : public WorldFixture, public ::testing::WithParamInterface<PhoneEvent> {
protected:
    PhoneEventsTest() : WorldFixture(Quiet, 1.0f / 60.0f) {}

    // Must not call GetParam(): the TEST_F cases below share this fixture and have no parameter.
    void SetUp() override {
        WorldFixture::SetUp();
        world->GetSystem<AppLifecycle>();
        world->GetSystem<BackgroundPause>();
        world->GetSystem<DesktopKeys>();
    }
};

TEST_P(PhoneEventsTest, PausesTheLevelUnderThePausePanel) {
    GameplayController::SetSelectedLevel(2);
    GameplayController::SetSelectedVisualLevel(2);
    world->SetBuildList(GameScenes("quellmark/scenes.json"));
    world->LoadSceneNow(0);
    ASSERT_TRUE(runner->RunUntil([] { return GameplayController::Instance() != nullptr; }, 3));
    GameplayController* game = GameplayController::Instance();
    // The level stands still until the start cover is tapped, so this wait has to come before the
    // click.
    ASSERT_TRUE(runner->RunUntil([] { return Time::TimeScale() == 0; }, 3));
    Transform* tap = game->UIManager()->gameplayPanel->GetTransform().Find("TapToStart");
    ASSERT_NE(tap, nullptr);
    tap->GetGameObject().GetComponent<Button>()->Click();
    runner->RunSeconds(1);
    // Confirms that the level runs without a pause panel, so that what is seen later comes from
    // the event.
    ASSERT_EQ(Time::TimeScale(), 1);
    ASSERT_FALSE(game->pausePanel->ActiveInHierarchy());

    GetParam().send();
    runner->StepFrames(3);
    EXPECT_EQ(Time::TimeScale(), 0);
    EXPECT_EQ(LocalAds::AdOverlay::Current().visible, GetParam().showsAnAd);
    // Once an interstitial is closed the pause panel is there.
    runner->RunSeconds(2.5f);
    // Pressed for both events. After Background no ad is up, and the pause panel is expected all
    // the same.
    LocalAds::AdOverlay::PressClose();
    runner->StepFrames(10);
    EXPECT_TRUE(game->pausePanel->ActiveInHierarchy());
}

// Away (a phone in the background, a minimised window) nothing runs on: the revive offer's five
// seconds are still there when the player is back.
TEST_F(PhoneEventsTest, TheReviveCountdownWaitsWhileTheAppIsAway) {
    world->SetBuildList(GameScenes("quellmark/scenes.json"));
    world->LoadSceneNow(0);
    ASSERT_TRUE(runner->RunUntil([] { return GameplayController::Instance() != nullptr; }, 3));
    ASSERT_TRUE(runner->RunUntil([] { return Time::TimeScale() == 0; }, 3));
    GameplayController* game = GameplayController::Instance();
    game->ResetTime();
    PlayerController* player = game->PlayerController();
    while (!player->IsDead()) player->Death();
    const UIManager& ui = *game->UIManager();
    // The offer does not have to be up at once after the death, so the test waits for it, with a
    // limit.
    ASSERT_TRUE(runner->RunUntil([&] { return ui.LevelRevivePanel->ActiveInHierarchy(); }, 4));

    const RevivePAnel* offer = ui.LevelRevivePanel->GetComponentInChildren<RevivePAnel>();
    ASSERT_TRUE(offer && offer->ReviveTime && offer->AdData);

    Input::InjectBackground();
    // 600 frames of 1/60 second are ten seconds, twice the length of the offer. A countdown that
    // ran on while away would have reached 0.
    ASSERT_EQ(DesktopLoop::Run(*world, LoopOptions{600, "", 1.0f / 60}), 0);
    Input::InjectForeground();
    runner->StepFrames(2);
    EXPECT_EQ(offer->ReviveTime->text, "5");
    EXPECT_TRUE(offer->AdData->ActiveInHierarchy());
    // And it runs out as before once the player is back.
    runner->RunSeconds(6);
    // Six seconds of play are one more than the countdown's five, so it must have ended and taken
    // the ad offer with it.
    EXPECT_EQ(offer->ReviveTime->text, "0");
    EXPECT_FALSE(offer->AdData->ActiveInHierarchy());
}

TEST_F(PhoneEventsTest, TheBackKeyLeavesTheResetQuestionThenTheSettingsScreen) {
    world->SetBuildList(GameScenes("quellmark/scenes.json"));
    world->LoadSceneNow(0);
    ASSERT_TRUE(runner->RunUntil([] { return GameplayController::Instance() != nullptr; }, 3));
    ASSERT_TRUE(runner->RunUntil([] { return Time::TimeScale() == 0; }, 3));
    // The panels are children of this canvas, so the paths below start with "GameplayPanel" or
    // "Settings".
    Transform* canvas = GameplayController::Instance()->UIManager()->gameplayPanel->GetTransform().Parent();
    // Looks the object up again on each call and uses the result unchecked, so the path must exist
    // in the scene.
    auto at = [&](const char* path) { return &canvas->Find(path)->GetGameObject(); };
    at("GameplayPanel/TapToStart/SettingsButton")->GetComponent<Button>()->Click();
    at("Settings/SettingsPanel/Card/ResetProgressButton")->GetComponent<Button>()->Click();
    ASSERT_TRUE(at("Settings/ResetConfirm")->ActiveInHierarchy());

    // Sends the release as well, so that the second call is a new press and not a key still held
    // down.
    const auto back = [&] {
        Input::InjectKeyDown(KeyCode::Escape);
        Input::InjectKeyUp(KeyCode::Escape);
        runner->StepFrames(3);
    };
    // The first press may close only the question on top. The settings screen under it has to wait
    // for the second.
    back();
    EXPECT_FALSE(at("Settings/ResetConfirm")->ActiveInHierarchy());
    EXPECT_TRUE(at("Settings/SettingsPanel")->ActiveInHierarchy());
    back();
    EXPECT_FALSE(at("Settings/SettingsPanel")->ActiveInHierarchy());
    EXPECT_TRUE(at("GameplayPanel/TapToStart")->ActiveInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Events, PhoneEventsTest,
                         ::testing::Values(PhoneEvent{"Background", [] { Input::InjectBackground(); }, false},
                                           PhoneEvent{"BackKey",
                                                      [] { Input::InjectKeyDown(KeyCode::Escape); }, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
