#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Time.h"
#include "engine/render/Bitmap.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "sdk/adnetwork/AdOverlay.h"
#include "src/game/BossLevelMeter.h"
#include "src/game/CoinsManager.h"
#include "src/game/GameplayController.h"
#include "src/game/PlayerController.h"
#include "src/game/PlayerSettings.h"
#include "src/game/UIManager.h"
#include "src/levels/CheckPointsManager.h"
#include "src/levels/GameScenes.h"
#include "tests/support/WorldFixture.h"

using namespace Engine;

namespace {

// Share of pixels that changed visibly between two frames of the same size.
float ChangedShare(const Bitmap& a, const Bitmap& b) {
    if (a.Empty() || a.width != b.width || a.height != b.height) return 1;
    size_t changed = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
        int delta = 0;
        for (size_t c = 0; c < 3; ++c) delta = std::max(delta, std::abs(a.rgba[i + c] - b.rgba[i + c]));
        if (delta > 24) ++changed;
    }
    return static_cast<float>(changed) / static_cast<float>(a.width * a.height);
}

// A frame that is one flat colour (or nearly) shows nothing.
float NonFlatShare(const Bitmap& frame) {
    Bitmap flat = frame;
    for (size_t i = 0; i < flat.rgba.size(); i += 4)
        std::copy_n(frame.rgba.begin(), 4, flat.rgba.begin() + i);
    return ChangedShare(frame, flat);
}

// scripts/screenshots.sh draws the same screens at phone sizes into a folder of its own:
// QM_SCREENSHOT_SIZE=WIDTHxHEIGHT and QM_SCREENSHOT_OUT=FOLDER.
struct ShotPlace {
    int width = 270;
    int height = 480;
    std::string folder = QM_SCREENSHOT_DIR;
};

ShotPlace ShotPlaceFromEnvironment() {
    ShotPlace place;
    if (const char* size = std::getenv("QM_SCREENSHOT_SIZE")) {
        int w = 0, h = 0;
        if (std::sscanf(size, "%dx%d", &w, &h) == 2 && w >= 64 && h >= 64 && w <= 4096 && h <= 4096) {
            place.width = w;
            place.height = h;
        }
    }
    if (const char* folder = std::getenv("QM_SCREENSHOT_OUT"); folder && *folder) place.folder = folder;
    return place;
}

}  // namespace

// Drives the shipped game through every screen a player meets and writes each one as a picture
// under the build tree, to be looked at; the asserts only say that the screen is up and drawn. The
// flows themselves are the game tests'; a half-size surface keeps the pictures cheap.
class PanelScreenshotTest : public WorldFixture {
protected:
    PanelScreenshotTest()
        : WorldFixture({.surface = SurfaceBackend::Offscreen,
                        .audio = AudioBackend::Silent,
                        .settings = SettingsBackend::Memory},
                       1.0f / 60.0f) {}

    void SetUp() override {
        WorldFixture::SetUp();
        render = &world->GetSystem<RenderSystem>();
        if (!render->Open({.width = place.width, .height = place.height})) {
            GTEST_SKIP() << "no OpenGL ES context on the off-screen surface";
        }
        render->SetKeepFrames(true);
        std::filesystem::create_directories(place.folder);
    }

    // The game as a player who reached this level starts it: the start-up scene, then the game scene.
    void StartLevel(int level) {
        GameplayController::SetSelectedLevel(level);
        GameplayController::SetSelectedVisualLevel(level);
        world->SetBuildList(GameScenes("quellmark/scenes.json"));
        world->LoadSceneNow(0);
        ASSERT_TRUE(runner->RunUntil([] { return GameplayController::Instance() != nullptr; }, 3));
        game = GameplayController::Instance();
        ui = game->UIManager();
        ASSERT_NE(ui, nullptr);
    }

    // Waits out the loading cover and taps the "tap to start" cover away.
    void TapToStart() {
        ASSERT_TRUE(runner->RunUntil([] { return Time::TimeScale() == 0; }, 3));
        Click(Find(ui->gameplayPanel.Get(), "TapToStart"));
        runner->RunSeconds(1);
    }

    static GameObject* Find(GameObject* root, const std::string& path) {
        Transform* found = root ? root->GetTransform().Find(path) : nullptr;
        return found ? &found->GetGameObject() : nullptr;
    }

    static void Click(GameObject* object) {
        ASSERT_NE(object, nullptr);
        Button* button = object->GetComponent<Button>();
        ASSERT_NE(button, nullptr) << object->Name();
        button->Click();
    }

    // Draws one frame and keeps it as <name>.png.
    Bitmap Shot(const std::string& name) {
        runner->StepFrames(1);
        Bitmap frame = render->ReadPixels();
        EXPECT_TRUE(frame.WritePng(place.folder + "/" + name + ".png")) << name;
        return frame;
    }

    // The panel is up and changed what the player sees compared with the frame before it.
    void ExpectShown(GameObject* panel, const Bitmap& before, const Bitmap& after, float share = 0.2f) {
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->ActiveInHierarchy()) << panel->Name();
        EXPECT_GT(ChangedShare(before, after), share) << panel->Name();
    }

    const ShotPlace place = ShotPlaceFromEnvironment();
    RenderSystem* render = nullptr;
    GameplayController* game = nullptr;
    UIManager* ui = nullptr;
};

class LevelScreens : public PanelScreenshotTest, public ::testing::WithParamInterface<int> {};

TEST_P(LevelScreens, LoadingCoverThenTapToStartThenTheLevel) {
    const std::string level = "level" + std::to_string(GetParam());
    ASSERT_NO_FATAL_FAILURE(StartLevel(GetParam()));
    runner->StepFrames(2);
    GameObject* cover = ui->loadinpanel.Get();
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(cover->ActiveInHierarchy());
    EXPECT_GT(NonFlatShare(Shot(level + "_loading_cover")), 0.02f);

    ASSERT_TRUE(runner->RunUntil([] { return Time::TimeScale() == 0; }, 3));
    runner->StepFrames(2);
    GameObject* tap = Find(ui->gameplayPanel.Get(), "TapToStart");
    ASSERT_NE(tap, nullptr);
    EXPECT_TRUE(tap->ActiveInHierarchy());
    EXPECT_FALSE(cover->ActiveInHierarchy());
    const Bitmap waiting = Shot(level + "_before_tap");
    EXPECT_GT(NonFlatShare(waiting), 0.2f);

    Click(tap);
    runner->RunSeconds(1.5f);
    EXPECT_FALSE(tap->ActiveInHierarchy());
    EXPECT_GT(ChangedShare(waiting, Shot(level + "_playing")), 0.05f);
    // No boss comes in these levels: the meter's goal carries no boss label.
    GameObject* label = Find(ui->bossMeter.Get(), "Goal/BossLabel");
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->ActiveInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Tutorial, LevelScreens, ::testing::Values(1, 3, 5),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

TEST_F(PanelScreenshotTest, PauseButtonFreezesTheLevelUnderThePausePanel) {
    ASSERT_NO_FATAL_FAILURE(StartLevel(2));
    ASSERT_NO_FATAL_FAILURE(TapToStart());
    const Bitmap playing = Shot("pause_before");
    Click(Find(ui->gameplayPanel.Get(), "PauseButton"));
    runner->StepFrames(1);
    EXPECT_EQ(Time::TimeScale(), 0);
    // Pausing asks for an interstitial; the player closes it once its close button works.
    Shot("pause_ad");
    runner->RunSeconds(2.5f);
    LocalAds::AdOverlay::PressClose();
    runner->StepFrames(10);
    EXPECT_FALSE(LocalAds::AdOverlay::Current().visible);
    ExpectShown(game->pausePanel.Get(), playing, Shot("pause"));

    Click(Find(game->pausePanel.Get(), "Card/ResumeButton"));
    runner->StepFrames(1);
    EXPECT_FALSE(game->pausePanel->ActiveInHierarchy());
    EXPECT_EQ(Time::TimeScale(), 1);
}

TEST_F(PanelScreenshotTest, HitFlashesBloodAndLosesAHeart) {
    ASSERT_NO_FATAL_FAILURE(StartLevel(2));
    ASSERT_NO_FATAL_FAILURE(TapToStart());
    const Bitmap unhurt = Shot("blood_before");
    game->PlayerController()->Death();
    runner->StepFrames(4);
    ExpectShown(&ui->bloodEffect->GetGameObject(), unhurt, Shot("blood_flash"));
}

TEST_F(PanelScreenshotTest, DeathOffersAReviveThenTheFailedPanel) {
    ASSERT_NO_FATAL_FAILURE(StartLevel(2));
    ASSERT_NO_FATAL_FAILURE(TapToStart());
    const Bitmap alive = Shot("revive_before");
    PlayerController* player = game->PlayerController();
    while (!player->IsDead()) player->Death();
    GameObject* revive = ui->LevelRevivePanel.Get();
    ASSERT_TRUE(runner->RunUntil([&] { return revive->ActiveInHierarchy(); }, 3));
    runner->StepFrames(20);
    ExpectShown(revive, alive, Shot("revive"));

    const Bitmap offer = Shot("revive_offer");
    player->NoRevive();
    runner->StepFrames(20);
    EXPECT_FALSE(revive->ActiveInHierarchy());
    ExpectShown(ui->levelFailedPanel.Get(), offer, Shot("level_failed"), 0.05f);
}

TEST_F(PanelScreenshotTest, WinShowsTheCompletePanelAndItsNextButtonTheReward) {
    ASSERT_NO_FATAL_FAILURE(StartLevel(2));
    ASSERT_NO_FATAL_FAILURE(TapToStart());
    const Bitmap playing = Shot("complete_before");
    ui->EnableLevelCompletePanel();
    runner->StepFrames(20);
    GameObject* complete = ui->levelCompletePanel.Get();
    ExpectShown(complete, playing, Shot("level_complete"));

    Click(Find(complete, "Card/OldPanel/NextButton"));
    runner->RunSeconds(0.8f);
    Shot("level_complete_coin_flight");
    GameObject* reward = ui->UserRewardPanel.Get();
    ASSERT_TRUE(runner->RunUntil([&] { return reward->ActiveInHierarchy(); }, 3));
    runner->StepFrames(20);
    ExpectShown(reward, playing, Shot("reward"));
}

// From the fourth level on: the needle, the rewarded claim, and the Stone power filled up after level 5.
TEST_F(PanelScreenshotTest, LaterWinsSwingTheNeedleAndFillTheNextPower) {
    CoinsManager::SetCoins(CoinsManager::CoinsType::StorageCoins, 650);
    ASSERT_NO_FATAL_FAILURE(StartLevel(5));
    // Long waits on the screens: fewer, longer frames draw them all the same.
    runner->SetFrameSeconds(0.05f);
    ASSERT_TRUE(runner->RunUntil([] { return Time::TimeScale() == 0; }, 3));
    runner->StepFrames(2);
    Shot("offers_before_tap");
    Click(Find(ui->gameplayPanel.Get(), "TapToStart"));
    runner->RunSeconds(1);
    Click(Find(ui->gameplayPanel.Get(), "PauseButton"));
    runner->RunSeconds(2.5f);
    LocalAds::AdOverlay::PressClose();
    runner->StepFrames(10);
    Shot("pause_with_life_offer");
    Click(Find(game->pausePanel.Get(), "Card/ResumeButton"));
    runner->StepFrames(2);

    const Bitmap playing = Shot("needle_before");
    ui->EnableLevelCompletePanel();
    runner->RunSeconds(0.5f);
    GameObject* complete = ui->levelCompletePanel.Get();
    ExpectShown(complete, playing, Shot("level_complete_needle"));
    runner->RunSeconds(3);
    Shot("level_complete_no_thanks");

    Click(Find(complete, "Card/NewPanel/ClaimButton"));
    runner->RunSeconds(2);
    Shot("level_complete_rewarded_ad");
    // The reward comes when the countdown ends; then the player closes the ad.
    runner->RunSeconds(3.5f);
    LocalAds::AdOverlay::PressClose();
    runner->RunSeconds(0.5f);
    EXPECT_FALSE(LocalAds::AdOverlay::Current().visible);
    Shot("level_complete_rewarded_flight");
    GameObject* reward = ui->UserRewardPanel.Get();
    ASSERT_TRUE(runner->RunUntil([&] { return reward->ActiveInHierarchy(); }, 3));
    runner->RunSeconds(2.2f);
    ExpectShown(reward, playing, Shot("reward_stone_claim"));
}

TEST_F(PanelScreenshotTest, BossLevelShowsTheBossMeter) {
    ASSERT_NO_FATAL_FAILURE(StartLevel(6));
    ASSERT_NO_FATAL_FAILURE(TapToStart());
    GameObject* meter = ui->bossMeter.Get();
    ASSERT_NE(meter, nullptr);
    const Bitmap shown = Shot("boss_meter");
    ui->DisableBossMeter();
    const Bitmap hidden = Shot("boss_meter_hidden");
    ui->EnableBossMeter();
    runner->StepFrames(1);
    ExpectShown(meter, hidden, shown, 0.003f);
    GameObject* label = Find(meter, "Goal/BossLabel");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->ActiveInHierarchy());
    // A light per checkpoint walked on from; the goal is lit once the player reaches the boss.
    const auto* row = meter->GetComponent<BossLevelMeter>();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->bossAfterLevels, static_cast<int>(game->CheckPointsManager()->CheckPointCount()) - 1);
}

TEST_F(PanelScreenshotTest, SettingsScreenItsResetQuestionAndTheColourBlindCues) {
    ASSERT_NO_FATAL_FAILURE(StartLevel(4));
    ASSERT_TRUE(runner->RunUntil([] { return Time::TimeScale() == 0; }, 3));
    GameObject* canvas = &ui->gameplayPanel->GetTransform().Parent()->GetGameObject();
    const Bitmap home = Shot("settings_before");
    Click(Find(canvas, "GameplayPanel/TapToStart/SettingsButton"));
    GameObject* settings = Find(canvas, "Settings/SettingsPanel");
    ExpectShown(settings, home, Shot("settings"));
    Click(Find(settings, "Card/ColourBlindCues/Switch"));
    Click(Find(settings, "Card/Quality/Options/HighOption"));
    const Bitmap chosen = Shot("settings_cues_on");
    Click(Find(settings, "Card/ResetProgressButton"));
    ExpectShown(Find(canvas, "Settings/ResetConfirm"), chosen, Shot("settings_reset_question"), 0.05f);
    Click(Find(canvas, "Settings/ResetConfirm/Card/CancelResetButton"));
    Click(Find(settings, "Card/CloseButton"));
    runner->StepFrames(1);
    EXPECT_FALSE(settings->ActiveInHierarchy());

    // In play the enemies, the orbs and the buttons carry the powers' symbols.
    Click(Find(ui->gameplayPanel.Get(), "TapToStart"));
    runner->RunSeconds(1.5f);
    const Bitmap cues = Shot("cues_in_play");
    PlayerSettings::Set(PlayerSettings::Setting::ColourBlindCues, false);
    runner->StepFrames(1);
    EXPECT_GT(ChangedShare(cues, Shot("cues_off_in_play")), 0.002f);
}
