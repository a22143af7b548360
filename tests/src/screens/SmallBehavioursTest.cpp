/*
 * Runs small screen components on bare objects and checks what they do over time: hiding after a
 * delay, growing to a scale, turning, and logging when disabled. A test sets the component's
 * fields before the first frame, then lets the runner step. Where motion is measured, the frame
 * length is fixed first, because the expected numbers depend on it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "src/screens/AddCallingComplete.h"
#include "src/screens/Rotator_.h"
#include "src/screens/ScaleUp.h"
#include "src/screens/Time_to_hide.h"
#include "tests/src/screens/ScreensFixture.h"

using namespace Engine;

using SmallBehavioursTest = ScreensFixture;

TEST_F(SmallBehavioursTest, TimeToHideCountsFromTheLatestShowing) {
    GameObject* hint = GameObject::Create("Hint");
    hint->AddComponent<Time_to_hide>()->time = 2;
    runner->RunSeconds(1);
    // Hiding and showing starts the 2 s anew: the hint is still up 2.9 s after it was made, and
    // gone 2.1 s after this second showing.
    hint->SetActive(false);
    hint->SetActive(true);
    runner->RunSeconds(1.9f);
    EXPECT_TRUE(hint->ActiveSelf());
    runner->RunSeconds(0.2f);
    EXPECT_FALSE(hint->ActiveSelf());
}

TEST_F(SmallBehavioursTest, ScaleUpCoversItsShareOfTheWayEachFrame) {
    GameObject* panel = GameObject::Create("Panel");
    auto* grow = panel->AddComponent<ScaleUp>();
    grow->fromScale = Vector3(0.5f);
    runner->SetFrameSeconds(0.02f);
    runner->StepFrames(1);
    // Starts from fromScale, then a fifth of the way at 10 per second and 0.02 s frames.
    EXPECT_NEAR(panel->GetTransform().LocalScale().x, 0.5f + 0.5f * 0.2f, 1e-5f);
    // 10 per second times 0.2 s is 2, more than the whole way, yet the scale ends at exactly 1
    // without overshooting.
    runner->SetFrameSeconds(0.2f);
    runner->StepFrames(1);
    EXPECT_EQ(panel->GetTransform().LocalScale(), Vector3(1));
}

TEST_F(SmallBehavioursTest, ScaleUpReachesItsTargetInOneLongFrame) {
    GameObject* panel = GameObject::Create("Panel");
    auto* grow = panel->AddComponent<ScaleUp>();
    grow->fromScale = Vector3(0);
    grow->toScale = Vector3(2, 1, 0.5f);
    runner->SetFrameSeconds(0.2f);
    runner->StepFrames(1);
    EXPECT_EQ(panel->GetTransform().LocalScale(), Vector3(2, 1, 0.5f));
}

TEST_F(SmallBehavioursTest, RotatorTurnsByItsSpeedPerFrameWhateverTheFrameRate) {
    for (const float fps : {60.0f, 30.0f}) {
        GameObject* rays = GameObject::Create("Rays");
        rays->AddComponent<Rotator_>()->speed = 1;
        runner->SetFrameSeconds(1 / fps);
        // Half a second is 30 frames at 60 fps and 15 at 30 fps, which gives 30 and 15 degrees.
        runner->StepFrames(static_cast<int>(fps / 2));
        EXPECT_NEAR(rays->GetTransform().LocalEulerAngles().z, fps / 2, 1e-3f) << fps;
        Destroy(rays);
    }
}

TEST_F(SmallBehavioursTest, AddCallingCompleteNotesItsDisabling) {
    GameObject* marked = GameObject::Create("AdData");
    marked->AddComponent<AddCallingComplete>();
    EXPECT_FALSE(log.Contains("disabling--"));
    marked->SetActive(false);
    EXPECT_EQ(log.Count("disabling--"), 1);
}
