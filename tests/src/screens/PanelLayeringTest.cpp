/*
 * Loads the game's own scene and checks that the tutorial gloves are drawn beneath the pause, win,
 * revive, fail, reward and settings panels. It flattens the canvas into drawing order, notes each
 * object's place in it, and requires every such panel to come after every glove.
 */
#include <map>
#include <string>
#include <vector>

#include "src/game/GameplayController.h"
#include "src/game/UIManager.h"
#include "src/levels/GameScenes.h"
#include "tests/support/WorldFixture.h"

using namespace Engine;

namespace {

// The interface draws its tree depth first: an element is covered by everything after it.
void DrawOrder(Transform& t, std::vector<GameObject*>& order) {
    // A parent is listed before its children and a whole branch before the next sibling: A with
    // child B, followed by C, gives A, B, C.
    order.push_back(&t.GetGameObject());
    for (Transform* child : t.Children()) DrawOrder(*child, order);
}

}  // namespace

class PanelLayeringTest : public WorldFixture {};

// A pointing glove over a dimmed panel would point at a button the player cannot press.
TEST_F(PanelLayeringTest, EveryPanelCoversTheTutorialGloves) {
    world->SetBuildList(GameScenes("quellmark/scenes.json"));
    world->LoadSceneNow(0);
    ASSERT_TRUE(runner->RunUntil([] { return GameplayController::Instance() != nullptr; }, 4));
    GameplayController* game = GameplayController::Instance();
    UIManager* ui = game->UIManager();
    ASSERT_NE(ui, nullptr);
    Transform* canvas = ui->gameplayPanel->GetTransform().Parent();
    ASSERT_NE(canvas, nullptr);

    std::vector<GameObject*> order;
    DrawOrder(*canvas, order);
    std::map<const GameObject*, size_t> place;
    for (size_t i = 0; i < order.size(); ++i) place[order[i]] = i;

    std::vector<size_t> gloves;
    for (GameObject* o : order) {
        if (o->Name() == "TutorialHand") gloves.push_back(place[o]);
    }
    // Without a glove the comparison loop would have nothing to check and the test would pass for
    // no reason.
    ASSERT_FALSE(gloves.empty());
    Transform* settings = canvas->Find("Settings/SettingsPanel");
    ASSERT_NE(settings, nullptr);
    const std::vector<GameObject*> panels = {game->pausePanel.Get(),     ui->levelCompletePanel.Get(),
                                             ui->LevelRevivePanel.Get(), ui->levelFailedPanel.Get(),
                                             ui->UserRewardPanel.Get(),  &settings->GetGameObject()};
    for (GameObject* panel : panels) {
        ASSERT_NE(panel, nullptr);
        // Must come before the lookup below, because indexing the map with an absent panel would
        // insert it at place 0.
        ASSERT_TRUE(place.count(panel)) << panel->Name();
        for (size_t glove : gloves) EXPECT_GT(place[panel], glove) << panel->Name();
    }
}
