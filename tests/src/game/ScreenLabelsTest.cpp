/*
 * Checks the text that the coin and level labels put on screen and the way buttons reach game
 * operations by name. The label tests build a bare label through one shared helper, change the
 * stored value behind it, step frames and compare the text. For coins they also compare the log,
 * which gains a line when the label refreshes. The last test runs the real game screen and calls
 * operations by name on the controller and the UI, then looks at which panels are active.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiActions.h"
#include "src/game/CoinsInfo.h"
#include "src/game/LevelInfo.h"
#include "src/game/StoredKeys.h"
#include "tests/src/game/GameFixture.h"

using namespace Engine;

namespace {

class ScreenLabelsTest : public GameFixture {
protected:
    // Puts the Text on the same object before the label and calls AssignText by hand, so the label
    // has its text before a frame runs. The Text comes back through the reference, the label as
    // the result, which lets a caller set its fields before the first frame.
    template <class T>
    T* Label(Text*& text) {
        GameObject* o = GameObject::Create("Label");
        text = o->AddComponent<Text>();
        T* label = o->AddComponent<T>();
        label->AssignText();
        return label;
    }
};

}  // namespace

TEST_F(ScreenLabelsTest, CoinsLabelRefreshesAndLogsOnlyOnAChange) {
    Text* text = nullptr;
    Label<CoinsInfo>(text);
    CoinsManager::SetCoins(CoinsManager::CoinsType::StorageCoins, 100);
    // Made after SetCoins, so the captured lines start with the first refresh.
    LogCapture log;
    runner->StepFrames(1);
    EXPECT_EQ(text->text, "100");
    CoinsManager::AddStorageCoins(100);
    runner->StepFrames(1);
    EXPECT_EQ(text->text, "200");
    // Five frames without a change must add nothing: the log still holds one line for 100 and one
    // for 200.
    runner->StepFrames(5);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"100", "200"}));
}

TEST_F(ScreenLabelsTest, InLevelCoinsLabelShowsItsOwnBalanceWithoutRefreshingEachFrame) {
    Text* text = nullptr;
    // The balance is chosen before the first frame, so the first refresh already reads it.
    Label<CoinsInfo>(text)->coinsType = CoinsManager::CoinsType::InLevelCoins;
    CoinsManager::SetCoins(CoinsManager::CoinsType::StorageCoins, 300);
    // Two different amounts, 300 and 7, so that reading the wrong balance would show in the text.
    CoinsManager::SetCoins(CoinsManager::CoinsType::InLevelCoins, 7);
    LogCapture log;
    runner->StepFrames(5);
    EXPECT_EQ(text->text, "7");
    // One line after five frames means one refresh, not five.
    EXPECT_EQ(log.Texts().size(), 1u);
}

TEST_F(ScreenLabelsTest, LevelLabelShowsTheVisualLevel) {
    Text* text = nullptr;
    Label<LevelInfo>(text);
    runner->StepFrames(1);
    EXPECT_EQ(text->text, "Level: 1");
    StoredKeys::SelectedVisualLevel.Set(12);
    runner->StepFrames(1);
    EXPECT_EQ(text->text, "Level: 12");
}

TEST_F(ScreenLabelsTest, ScreenControlsReachTheirOperationsByName) {
    StartPlaying();
    const char* controller[] = {"Pause",        "UnPause", "ResetTime", "NextLevel",
                                "RestartLevel", "Restart", "Home",      "NothanmgotoHome"};
    const char* panels[] = {"EnableMainPanel",      "DisableMainPanel",          "EnableGameplayPanel",
                            "DisableGameplayPanel", "DisableLevelCompletePanel", "EnableLevelRevivePanel"};
    // Looked up without running: the names must exist on the right types and nowhere else.
    for (const char* name : controller) EXPECT_FALSE(UiActions::Invoke(*Ui(), name)) << name;
    // Invoke returns false when the target's type has no operation of that name, so a crossed
    // lookup runs nothing.
    for (const char* name : panels) EXPECT_FALSE(UiActions::Invoke(*Controller(), name)) << name;

    UiActions::Invoke(*Controller(), "Pause");
    EXPECT_TRUE(IsActive("PausePanel"));
    EXPECT_TRUE(UiActions::Invoke(*Controller(), "UnPause"));
    EXPECT_FALSE(IsActive("PausePanel"));
    // Runs in the order of the array: each Enable of the main and gameplay panels is followed by
    // its Disable, so both end hidden, while the revive panel is enabled last and stays.
    for (const char* name : panels) EXPECT_TRUE(UiActions::Invoke(*Ui(), name)) << name;
    EXPECT_FALSE(IsActive("MainPanel"));
    EXPECT_FALSE(IsActive("GameplayPanel"));
    EXPECT_TRUE(IsActive("LevelRevivePanel"));

    GameObject* cover = Find("LoadingPanel");
    cover->SetActive(true);
    EXPECT_TRUE(UiActions::Invoke(*Ui(), "HideLoadingPanel", cover));
    // The cover is still up after 0.3 s and gone after 0.3 + 0.2 = 0.5 s, which puts the delay
    // between the two.
    RunSeconds(0.3f);
    EXPECT_TRUE(cover->ActiveSelf());
    RunSeconds(0.2f);
    EXPECT_FALSE(cover->ActiveSelf());

    // Held as a Ref because going home destroys the controller: the Ref then tests false, where a
    // plain pointer would dangle.
    Ref<GameplayController> leaving = Controller();
    EXPECT_TRUE(UiActions::Invoke(*leaving, "NothanmgotoHome"));
    runner->StepFrames(2);
    EXPECT_FALSE(leaving);
}
