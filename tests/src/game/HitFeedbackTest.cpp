/*
 * Checks what a counted hit does to the global time scale and to the rotation of the object
 * carrying HitFeedback, and how a coin gain is shown on a Text. The hit tests compare a world with
 * an offscreen surface, where both values change, with the fixture's default world, where neither
 * does. Each test steps at least one frame between adding the component and causing the hit or
 * gain.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/game/CoinsGainPopup.h"
#include "src/game/HitFeedback.h"
#include "tests/src/game/GameFixture.h"

using namespace Engine;

namespace {

// A world that draws (its surface is never opened: the feedback only asks whether there is one).
class DrawnHitFeedbackTest : public GameFixture {
protected:
    DrawnHitFeedbackTest()
        : GameFixture({.surface = SurfaceBackend::Offscreen,
                       .audio = AudioBackend::Silent,
                       .settings = SettingsBackend::Memory}) {}
};

class QuietHitFeedbackTest : public GameFixture {};

HitFeedback* Camera() {
    return GameObject::Create("Camera")->AddComponent<HitFeedback>();
}

}  // namespace

TEST_F(DrawnHitFeedbackTest, AHitStopsTimeBrieflyAndAKillKicksTheCameraBack) {
    HitFeedback* feedback = Camera();
    runner->StepFrames(1);
    feedback->CountedHit(true);
    // The stop takes hold inside CountedHit itself, so it is read before any further frame.
    EXPECT_EQ(Time::TimeScale(), feedback->stopTimeScale);
    runner->StepFrames(2);
    EXPECT_NE(feedback->GetTransform().LocalRotation(), Quaternion(1, 0, 0, 0));
    // By 0.3 seconds both effects must be over. The rotation is compared exactly, so the kick may
    // leave no remainder behind.
    runner->RunSeconds(0.3f);
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_EQ(feedback->GetTransform().LocalRotation(), Quaternion(1, 0, 0, 0));
}

TEST_F(DrawnHitFeedbackTest, APauseDuringTheStopIsKept) {
    HitFeedback* feedback = Camera();
    runner->StepFrames(1);
    feedback->CountedHit(false);
    // The pause lands while the stop is still running; when the stop ends it must not write 1 over
    // this 0.
    Time::SetTimeScale(0);
    runner->RunSeconds(0.3f);
    EXPECT_EQ(Time::TimeScale(), 0);
    // Nor does a hit while paused start one.
    feedback->CountedHit(false);
    EXPECT_EQ(Time::TimeScale(), 0);
}

TEST_F(QuietHitFeedbackTest, AWorldThatDrawsNothingKeepsItsTimings) {
    HitFeedback* feedback = Camera();
    runner->StepFrames(1);
    feedback->CountedHit(true);
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_EQ(feedback->GetTransform().LocalRotation(), Quaternion(1, 0, 0, 0));
}

TEST_F(QuietHitFeedbackTest, WonCoinsRiseAsPlusNAndFade) {
    CoinsManager::SetCoins(CoinsManager::CoinsType::StorageCoins, 100);
    GameObject* o = GameObject::Create("CoinsGain");
    auto* rect = o->AddComponent<RectTransform>();
    auto* text = o->AddComponent<Text>();
    auto* popup = o->AddComponent<CoinsGainPopup>();
    popup->gainText = text;
    runner->StepFrames(2);
    EXPECT_FALSE(text->Enabled());
    // The label shows the gain and not the new balance: going from 100 to 150 reads "+50".
    CoinsManager::AddStorageCoins(50);
    runner->StepFrames(5);
    EXPECT_TRUE(text->Enabled());
    EXPECT_EQ(text->text, "+50");
    EXPECT_GT(rect->anchoredPosition.y, 0);
    runner->RunSeconds(1);
    EXPECT_FALSE(text->Enabled());
    // Spending shows nothing.
    CoinsManager::RemoveStorageCoins(30);
    runner->StepFrames(2);
    EXPECT_FALSE(text->Enabled());
}
