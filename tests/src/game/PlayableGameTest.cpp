#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "src/game/CoinsManager.h"
#include "tests/src/game/GameFixture.h"
#include "tests/support/EnemyStandIn.h"

using namespace Engine;

namespace {

// The stand-in game (tests/support/standin), played through its screen buttons.
class PlayableGameTest : public GameFixture {
protected:
    void SetUp() override {
        Engine::ComponentRegistry::Register<EnemyStandIn>("EnemyStandIn");
        GameFixture::SetUp();
        NewWorld("tests/support/standin/scenes.json");
    }
    void Press(const std::string& button) {
        // A failed ASSERT returns from this helper only: the click is skipped and the button
        // named, but the calling test carries on.
        GameObject* o = Find(button);
        ASSERT_TRUE(o && o->ActiveInHierarchy()) << button;
        o->GetComponent<Button>()->Click();
    }
    Vector3 PlayerAt() const { return Player()->GetTransform().Position(); }
    std::string Label(const std::string& name) const { return Find(name)->GetComponent<Text>()->text; }
};

}  // namespace

TEST_F(PlayableGameTest, FirstLevelPlaysToAWinAndTheSceneReloadsForTheSecond) {
    // Capturing starts before the first load, so the error check near the end covers both levels.
    LogCapture log;
    world->LoadSceneNow(0);
    RunSeconds(2.1f);
    ASSERT_NE(SceneManager::GetSceneByName("Gameplay"), nullptr);
    // A time scale of 0 marks the level as loaded and waiting for the tap.
    ASSERT_TRUE(runner->RunUntil([] { return Time::TimeScale() == 0; }, 2));
    EXPECT_NE(SceneManager::GetSceneByName("Forest"), nullptr);
    EXPECT_EQ(RenderSettings::Skybox()->name, "ForestSky");
    EXPECT_NEAR(PlayerAt().z, 0, 0.05f);
    EXPECT_EQ(Label("Level"), "Level: 1");
    EXPECT_EQ(Label("Coins"), "0");
    EXPECT_TRUE(IsActive("Heart5"));

    // The stand-ins clear themselves in turn once the tap starts time.
    Press("TapToStart");
    EXPECT_EQ(Time::TimeScale(), 1);
    RunSeconds(0.5f);
    EXPECT_FALSE(IsActive("TapToStart"));
    // The player walks from z 0 to about 10, so 9.5 catches the last stretch, before the complete
    // panel opens.
    ASSERT_TRUE(runner->RunUntil([&] { return PlayerAt().z > 9.5f; }, 8));
    EXPECT_FALSE(IsActive("LevelCompletePanel"));
    EXPECT_EQ(Controller()->CheckPointsManager()->CurrentCheckPointIndex(), 1);
    EXPECT_NEAR(PlayerAt().x, 0, 0.05f);
    ASSERT_TRUE(runner->RunUntil([&] { return IsActive("LevelCompletePanel"); }, 5));
    EXPECT_NEAR(PlayerAt().z, 10, 0.15f);

    // A Ref turns false once its object is destroyed. That proves the reload made a new
    // controller, where a raw pointer would be left dangling.
    Ref<GameplayController> first = Controller();
    Press("NextButton");
    ASSERT_TRUE(runner->RunUntil([&] { return IsActive("UserRewardPanel"); }, 2.1f));
    EXPECT_EQ(CoinsManager::GetCoins(CoinsManager::CoinsType::StorageCoins), 100);
    Press("ContinueButton");
    RunSeconds(0.2f);
    EXPECT_FALSE(first);
    ASSERT_NE(Controller(), nullptr);
    RunSeconds(0.2f);
    EXPECT_EQ(GameplayController::CurrentLevel(), 2);
    EXPECT_EQ(Label("Level"), "Level: 2");
    // The 100 coins won in level one show in the new scene's label, which read "0" before.
    EXPECT_EQ(Label("Coins"), "100");
    EXPECT_EQ(SceneManager::GetSceneByName("Forest"), nullptr);
    EXPECT_NE(SceneManager::GetSceneByName("Desert"), nullptr);
    EXPECT_EQ(RenderSettings::Skybox()->name, "DesertSky");
    EXPECT_EQ(GameplayController::EnemyCount(), 3);
    for (const LogLine& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
    // Nothing is drawn without a surface, so no picture was painted.
    int images = 0;
    world->ForEachObject([&](GameObject& o) {
        for (const Image* image : o.GetComponents<Image>()) {
            if (!image->sprite) continue;
            ++images;
            EXPECT_FALSE(image->sprite->Painted()) << o.Name() << ": " << image->sprite->Name();
        }
        // Returning false keeps the walk going, so it visits the remaining objects too.
        return false;
    });
    // Without this the loop above would pass even if it had found no image with a sprite.
    EXPECT_GT(images, 0);
}
