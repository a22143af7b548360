/*
 * Plays the shipped game through its settings screen and checks that choices act at once, hold in
 * the next run and stay when progress is reset. StartGame loads the scene, waits for the
 * tap-to-start screen and keeps the canvas, from which At, Shown, Press and SwitchState find
 * objects by path. NextRun replaces the world and reopens the store, so what is read afterwards
 * comes from disk. `canvas` points into the current world, so StartGame has to follow NewWorld
 * before a path is used again.
 */
#include "engine/audio/SoundSettings.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Device.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/device/GraphicalSettings.h"
#include "src/game/CoinsManager.h"
#include "src/game/GameplayController.h"
#include "src/game/PlayerSettings.h"
#include "src/game/StoredKeys.h"
#include "src/game/UIManager.h"
#include "src/levels/GameScenes.h"
#include "src/screens/SettingsPanel.h"
#include "tests/support/WorldFixture.h"

using namespace Engine;
using Setting = PlayerSettings::Setting;
using Profile = GraphicalSettings::ProfileType;

namespace {

// The shipped game on settings kept on disk, at its tap-to-start screen.
class SettingsScreenTest : public WorldFixture {
protected:
    // The settings have to be in SQLite, because NextRun closes the store and expects to find the
    // earlier choices in it.
    SettingsScreenTest() : WorldFixture(OnDisk, 1.0f / 60.0f) {}

    void TearDown() override {
        WorldFixture::TearDown();
        // The memory overrides are set through static calls and do not go with the world. Left in
        // place, one test's device would rate the graphics of the next.
        Device::OverrideSystemMemoryMB(-1);
        Device::OverrideGraphicsMemoryMB(-1);
    }

    void StartGame() {
        world->SetBuildList(GameScenes("quellmark/scenes.json"));
        world->LoadSceneNow(0);
        // The controller has to exist before the stopped time means anything. A time scale of 0 is
        // the sign that loading is over and the game waits for the tap.
        ASSERT_TRUE(runner->RunUntil([] { return GameplayController::Instance() != nullptr; }, 4));
        ASSERT_TRUE(runner->RunUntil([] { return Time::TimeScale() == 0; }, 3));
        // gameplayPanel is a child of the canvas, so paths start at its siblings, such as
        // "PausePanel" or "Settings".
        canvas = GameplayController::Instance()->UIManager()->gameplayPanel->GetTransform().Parent();
        ASSERT_NE(canvas, nullptr);
    }

    // A run that starts anew on the same data folder.
    void NextRun() {
        // The old world is gone before the store closes, and the store is open again before the
        // scene loads, so the game starts from what reached the disk.
        NewWorld();
        ReopenStore();
        StartGame();
    }

    // A missing path fails the test here but returns null, so callers have to cope with null or
    // name a path that exists.
    GameObject* At(const std::string& path) const {
        Transform* found = canvas->Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found ? &found->GetGameObject() : nullptr;
    }
    bool Shown(const std::string& path) const {
        GameObject* o = At(path);
        // ActiveInHierarchy takes in the parents, so an active panel under a hidden one counts as
        // not shown.
        return o && o->ActiveInHierarchy();
    }
    // A player's press: only what is on screen can be pressed.
    void Press(const std::string& path) {
        GameObject* o = At(path);
        ASSERT_TRUE(o && o->ActiveInHierarchy()) << path;
        o->GetComponent<Button>()->Click();
        // One frame passes so that the effects of the click are in place before the test looks.
        runner->StepFrames(1);
    }
    // Reads the label the player sees, not the stored value, so the checks also cover the
    // refreshing of the row.
    std::string SwitchState(const std::string& row) const {
        return At("Settings/SettingsPanel/Card/" + row + "/Switch/State")->GetComponent<Text>()->text;
    }

    static constexpr const char* Panel = "Settings/SettingsPanel";
    static constexpr const char* Confirm = "Settings/ResetConfirm";
    Transform* canvas = nullptr;
};

}  // namespace

TEST_F(SettingsScreenTest, OpensFromHomeAndPauseAndEveryChoiceHoldsInTheNextRun) {
    // Set before the game starts, because the profile is checked right after loading. They stay in
    // force through NextRun, which is why Automatic can lead back to High at the end.
    Device::OverrideSystemMemoryMB(8000);
    Device::OverrideGraphicsMemoryMB(4096);
    // A failed ASSERT inside StartGame leaves only StartGame. The wrapper ends the test as well,
    // before a null canvas is used.
    ASSERT_NO_FATAL_FAILURE(StartGame());
    EXPECT_EQ(GraphicalSettings::CurrentProfile(), Profile::High) << "rated by the device at first";

    Press("GameplayPanel/TapToStart/SettingsButton");
    ASSERT_TRUE(Shown(Panel));
    EXPECT_EQ(Time::TimeScale(), 0) << "the home screen stays still";
    for (const char* row : {"SoundEffects", "Vibration"}) EXPECT_EQ(SwitchState(row), "ON") << row;
    EXPECT_EQ(SwitchState("ColourBlindCues"), "OFF");

    Press(std::string(Panel) + "/Card/SoundEffects/Switch");
    Press(std::string(Panel) + "/Card/Vibration/Switch");
    Press(std::string(Panel) + "/Card/ColourBlindCues/Switch");
    Press(std::string(Panel) + "/Card/Quality/Options/LowOption");
    EXPECT_EQ(SwitchState("SoundEffects"), "OFF");
    EXPECT_EQ(SwitchState("ColourBlindCues"), "ON");
    EXPECT_FALSE(SoundSettings::EffectsOn()) << "the engine's audio follows the switch at once";
    EXPECT_EQ(GraphicalSettings::CurrentProfile(), Profile::Low) << "the chosen profile is installed at once";
    EXPECT_EQ(GraphicsSettings::CurrentRenderPipeline()->name, "Low");
    Press(std::string(Panel) + "/Card/CloseButton");
    EXPECT_FALSE(Shown(Panel));

    // From the pause panel, in play.
    Press("GameplayPanel/TapToStart");
    // Press steps a single frame, so half a second of play is run before the game is paused.
    runner->RunSeconds(0.5f);
    Press("GameplayPanel/PauseButton");
    Press("PausePanel/Card/SettingsButton");
    ASSERT_TRUE(Shown(Panel));
    EXPECT_TRUE(Shown("PausePanel")) << "closing goes back to the pause panel";
    Press(std::string(Panel) + "/Card/Quality/Options/MediumOption");
    Press(std::string(Panel) + "/Card/CloseButton");
    EXPECT_TRUE(Shown("PausePanel"));

    ASSERT_NO_FATAL_FAILURE(NextRun());
    struct Case {
        const StoredKey& key;
        int32_t expected;
    };
    // The store is read directly. Vibration went from ON to OFF and gives 0, the cues went from
    // OFF to ON and give 1, and quality was set to Low and then Medium, so the later choice gives
    // 1.
    for (const Case& c : {Case{PlayerSettings::VibrationOn, 0}, Case{PlayerSettings::ColourBlindCues, 1},
                          Case{GraphicalSettings::QualityOverride, 1}}) {
        EXPECT_EQ(c.key.Get(), c.expected) << c.key.Name();
    }
    EXPECT_FALSE(SoundSettings::EffectsOn()) << "the next run's audio reads the stored switch";
    EXPECT_EQ(GraphicalSettings::CurrentProfile(), Profile::Medium);
    Press("GameplayPanel/TapToStart/SettingsButton");
    EXPECT_EQ(SwitchState("SoundEffects"), "OFF");
    EXPECT_EQ(SwitchState("Vibration"), "OFF");
    EXPECT_EQ(SwitchState("ColourBlindCues"), "ON");

    // Automatic goes back to the device's rating.
    Press(std::string(Panel) + "/Card/Quality/Options/AutoOption");
    // With -1 stored no profile is forced, so the rating from 8000 and 4096 MB applies again and
    // gives High, although Medium was in force a moment ago.
    EXPECT_EQ(GraphicalSettings::QualityOverride.Get(), -1);
    EXPECT_EQ(GraphicalSettings::CurrentProfile(), Profile::High);
}

TEST_F(SettingsScreenTest, ProgressIsResetOnlyAfterConfirmingAndTheSettingsStay) {
    // Written before the game starts, so that it loads with progress to lose and settings to keep.
    CoinsManager::SetCoins(CoinsManager::CoinsType::StorageCoins, 700);
    StoredKeys::StonePower.Set(1);
    StoredKeys::GlovesTextureNumber.Set(2);
    PlayerSettings::Set(Setting::ColourBlindCues, true);
    GraphicalSettings::QualityOverride.Set(2);
    ASSERT_NO_FATAL_FAILURE(StartGame());
    // A Ref turns false once its object is destroyed. That tells the old controller from the one
    // made by the reload; waiting for a non-null Instance alone could be met by the old one.
    Ref<GameplayController> first = GameplayController::Instance();

    Press("GameplayPanel/TapToStart/SettingsButton");
    Press(std::string(Panel) + "/Card/ResetProgressButton");
    EXPECT_TRUE(Shown(Confirm));
    EXPECT_EQ(StoredKeys::CoinsStorageCoins.Get(), 700) << "asking clears nothing";
    Press(std::string(Confirm) + "/Card/CancelResetButton");
    EXPECT_FALSE(Shown(Confirm));
    EXPECT_TRUE(Shown(Panel));
    // Without the card up, nothing else can clear the progress.
    At("Settings")->GetComponent<SettingsPanel>()->ResetProgress();
    // Two frames give an unwanted reload time to show itself by destroying the first controller.
    runner->StepFrames(2);
    EXPECT_EQ(StoredKeys::CoinsStorageCoins.Get(), 700);
    EXPECT_TRUE(first);

    Press(std::string(Panel) + "/Card/ResetProgressButton");
    Press(std::string(Confirm) + "/Card/ConfirmResetButton");
    // The keys have to be gone, not merely set to zero. A removed key reads as its default, so the
    // 700 coins come back as 0 below.
    for (const StoredKey* key : StoredKeys::Progress)
        EXPECT_FALSE(Storage::HasKey(key->Name())) << key->Name();
    EXPECT_EQ(PlayerSettings::ColourBlindCues.Get(), 1) << "the settings are not progress";
    EXPECT_EQ(GraphicalSettings::QualityOverride.Get(), 2);

    // The game scene starts afresh, at the first level.
    ASSERT_TRUE(runner->RunUntil([&] { return !first && GameplayController::Instance() != nullptr; }, 2));
    ASSERT_TRUE(runner->RunUntil([] { return Time::TimeScale() == 0; }, 3)) << "its loading second ran";
    EXPECT_EQ(GameplayController::CurrentLevel(), 1);
    EXPECT_EQ(CoinsManager::GetCoins(CoinsManager::CoinsType::StorageCoins), 0);
}

TEST_F(SettingsScreenTest, ThePowerButtonsAndTheHintNameThePowersWhileTheCuesAreOn) {
    // The level is chosen before the start, so the scene comes up with the power buttons and the
    // colour hint that this test looks at.
    StoredKeys::SelectedVisualLevel.Set(4);
    StoredKeys::SelectedLevel.Set(4);
    ASSERT_NO_FATAL_FAILURE(StartGame());
    const char* names[] = {"PowerButtons/FireButton/NameCue", "PowerButtons/WaterButton/NameCue",
                           "PowerButtons/LeafButton/NameCue"};
    // At fails the test on a missing path, so false here means that the cue exists and is hidden.
    for (const char* name : names) EXPECT_FALSE(Shown(std::string("GameplayPanel/") + name)) << name;
    EXPECT_TRUE(Shown("GameplayPanel/ColourHint/ByColour"));

    Press("GameplayPanel/TapToStart/SettingsButton");
    Press(std::string(Panel) + "/Card/ColourBlindCues/Switch");
    // The scene is not loaded again in between, so the switch has to reach the buttons and the
    // hint already on screen.
    for (const char* name : names) EXPECT_TRUE(Shown(std::string("GameplayPanel/") + name)) << name;
    EXPECT_EQ(At("GameplayPanel/PowerButtons/WaterButton/NameCue")->GetComponent<Text>()->text, "WATER");
    EXPECT_TRUE(Shown("GameplayPanel/ColourHint/BySymbol"));
    EXPECT_FALSE(Shown("GameplayPanel/ColourHint/ByColour"));
}
