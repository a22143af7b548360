/*
 * Loads the range scene directly, without the start-up scene before it, and plays it through in
 * one run: walk to the second checkpoint, throw and catch the weapon, then flick balls at the
 * crates. The stages build on each other, since the balls are thrown from where the walk ended.
 * The log is captured from before the load, so an error at any stage fails the test.
 */
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/GraphicsSettings.h"
#include "src/device/GraphicalSettings.h"
#include "src/levels/GameScenes.h"
#include "src/powers/PlayerController1.h"
#include "src/powers/ThrowBall.h"
#include "tests/support/WorldFixture.h"

using namespace Engine;

class ThrowingRangeTest : public WorldFixture {};

// The range plays on its own: the walk over the chasm, a throw of the weapon, and balls that topple crates.
TEST_F(ThrowingRangeTest, ThePlayerWalksOverTheChasmAndBallsToppleTheCrates) {
    LogCapture log;
    world->SetBuildList(GameScenes("quellmark/scenes.json"));
    const int index = world->FindBuildIndex("ThrowingRange");
    ASSERT_GT(index, 1) << "after the start-up and game scenes";
    // Hides the fixture's runner of the same name, so the steps below are the 0.02 s frames set
    // here.
    HeadlessRunner runner(*world, 0.02f);
    world->LoadSceneNow(index);
    runner.StepFrames(3);
    EXPECT_NE(GraphicalSettings::Instance(), nullptr) << "the range rates the device when started on its own";
    ASSERT_NE(GraphicsSettings::CurrentRenderPipeline(), nullptr);

    auto* player = FindObjectOfType<PlayerController1>();
    ASSERT_NE(player, nullptr);
    EXPECT_NEAR(player->GetTransform().Position().z, 0, 0.05f) << "at the first checkpoint";

    player->MoveToNextCheckPoint();
    // Waiting first for the crossing to begin matters: the wait for its end would otherwise be met
    // at once, before the player had reached the link.
    ASSERT_TRUE(runner.RunUntil([&] { return player->IsCrossingLink(); }, 5))
        << "the path leads over the link";
    ASSERT_TRUE(runner.RunUntil([&] { return !player->IsCrossingLink(); }, 5));
    ASSERT_TRUE(runner.RunUntil([&] { return !player->IsPlayerRunning(); }, 10));
    EXPECT_NEAR(player->GetTransform().Position().z, 14, 0.3f) << "at the second checkpoint";

    player->PlayThrowAnimation();
    player->DisableWeaponInHand();
    runner.RunSeconds(1.5f);
    EXPECT_FALSE(player->ThrowInitiated());
    EXPECT_TRUE(player->weaponInHand->ActiveInHierarchy()) << "caught and back in the hand";

    // The start positions are kept by value, since the bodies will have moved by the time they are
    // compared.
    std::vector<std::pair<Rigidbody*, Vector3>> crates;
    world->ForEachObject([&](GameObject& o) {
        if (o.Name() == "Crate")
            crates.emplace_back(o.GetComponent<Rigidbody>(), o.GetTransform().Position());
        return false;
    });
    ASSERT_GE(crates.size(), 10u);

    auto* pad = FindObjectOfType<ThrowBall>();
    ASSERT_NE(pad, nullptr);
    // Quick upward flicks from the lower middle of the screen.
    for (int i = 0; i < 3; ++i) {
        // Each flick lasts five frames, 0.1 s, and rises 90, 100 or 110 units, as the end height
        // goes 290, 300, 310. The pad's handlers are called by hand, each after a frame that has
        // taken in the injected touch.
        Input::InjectTouchDown(1, {270, 200});
        runner.StepFrames(1);
        pad->OnPointerDown();
        Input::InjectTouchMove(1, {270, 290 + 10.0f * static_cast<float>(i)});
        runner.StepFrames(5);
        Input::InjectTouchUp(1, {270, 290 + 10.0f * static_cast<float>(i)});
        runner.StepFrames(1);
        pad->OnPointerUp();
        runner.RunSeconds(1);
    }
    runner.RunSeconds(3);
    int moved = 0;
    for (const auto& [body, start] : crates)
        moved += glm::distance(body->GetTransform().Position(), start) > 0.3f ? 1 : 0;
    EXPECT_GE(moved, 3) << "the balls knocked crates down";
    for (const LogLine& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}
