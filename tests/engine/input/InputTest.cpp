/*
 * Injects touches, mouse, keys and a quit into the static Input state and checks what a game would
 * read from it frame by frame. An injection only queues its event; the next step applies it, so
 * the tests alternate between injecting, stepping the runner and reading. Touches and the mouse
 * share one list of fingers, and finger 0 also answers as mouse button 0. The pointer test goes
 * one stage further and checks that presses reach handler components on the object a ray caster
 * picks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/IPointerHandler.h"
#include "engine/input/Input.h"
#include "engine/input/PointerSystem.h"

using namespace Engine;

namespace {

class InputTest : public ::testing::Test {
protected:
    World world;
    // Built from the world, so it must stay declared after it: members are initialised in the
    // order of their declaration. Each frame lasts 1/60 s.
    HeadlessRunner runner{world, 1.0f / 60.0f};
};

TEST_F(InputTest, InjectedTouchGoesThroughItsPhasesFrameByFrame) {
    Input::InjectTouchDown(7, Vector2(100, 200));
    EXPECT_EQ(Input::TouchCount(), 0);  // applied at the next frame's start
    runner.StepFrames(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    Touch t = Input::GetTouch(0);
    // The injected id 7 is not passed on. The game sees the lowest free finger number, here 0.
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_EQ(t.position, Vector2(100, 200));

    runner.StepFrames(1);
    // A finger that is down without a new event is Stationary, so Began lasts a single frame.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    Input::InjectTouchMove(7, Vector2(110, 195));
    Input::InjectTouchMove(7, Vector2(130, 190));
    runner.StepFrames(1);
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.position, Vector2(130, 190));
    // Both moves fall in one frame and are merged. The delta is counted from the position of the
    // frame before: (130, 190) - (100, 200) = (30, -10), not from the first move.
    EXPECT_EQ(t.deltaPosition, Vector2(30, -10));

    Input::InjectTouchUp(7, Vector2(130, 190));
    runner.StepFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch stays in the list for the frame that reports it and is gone in the next.
    runner.StepFrames(1);
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, SecondFingerNeverBecomesFingerZero) {
    Input::InjectTouchDown(1, Vector2(10, 10));
    runner.StepFrames(1);
    Input::InjectTouchDown(2, Vector2(300, 300));
    runner.StepFrames(1);
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);

    // Lifts the first finger while the second stays down. Finger numbers must stay with their
    // fingers although the index in the list shifts.
    Input::InjectTouchUp(1, Vector2(10, 10));
    runner.StepFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    runner.StepFrames(1);
    // The second finger is now touch 0, still finger 1, and it did not begin again.
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    // A new finger takes the free number 0, behind the one already down.
    Input::InjectTouchDown(3, Vector2(50, 50));
    runner.StepFrames(1);
    ASSERT_EQ(Input::TouchCount(), 2);
    // The list is ordered by when the fingers went down, not by number, so finger 1 stays at index
    // 0 and the new finger 0 comes after it.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
}

TEST_F(InputTest, TapWithinOneFrameStillBeginsBeforeItEnds) {
    Input::InjectTap(Vector2(270, 480));
    // Press and release are both queued before this step, but the release is held back a frame.
    // Otherwise the game would miss the Began phase or the button press.
    runner.StepFrames(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // A touch drives mouse button 0 as well, so code that reads only the mouse also works with a
    // finger.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    runner.StepFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    runner.StepFrames(1);
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, MouseActsAsFingerZero) {
    Input::InjectMouseDown(Vector2(5, 6));
    runner.StepFrames(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), Vector3(5, 6, 0));
    Input::InjectMouseMove(Vector2(9, 6));
    runner.StepFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(4, 0));
    Input::InjectTouchCancel(0);  // a touch-screen finger, not the mouse
    Input::InjectMouseUp(Vector2(9, 6));
    runner.StepFrames(1);
    // Ended and not Canceled: the cancel for touch id 0 left the mouse alone, although the mouse
    // is shown to the game as finger 0.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, KeysReportDownHeldAndUp) {
    Input::InjectKeyDown(KeyCode::Space);
    runner.StepFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    runner.StepFrames(1);
    // GetKeyDown holds only for the frame of the press, while GetKey stays true until the release
    // is applied.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    Input::InjectKeyUp(KeyCode::Space);
    runner.StepFrames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));

    // Pressed and released between two frames: down one frame, up the next.
    Input::InjectKeyDown(KeyCode::E);
    Input::InjectKeyUp(KeyCode::E);
    runner.StepFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::E));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::E));
    runner.StepFrames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::E));
}

TEST_F(InputTest, AxesFollowArrowsAndWasd) {
    struct Case {
        std::vector<KeyCode> held;
        float horizontal, vertical;
    };
    // Opposite keys cancel out, as Down and Up give -1 + 1 = 0. Two keys for the same direction do
    // not add up: A with the left arrow gives -1, not -2.
    const std::vector<Case> cases = {
        {{}, 0, 0},
        {{KeyCode::D}, 1, 0},
        {{KeyCode::LeftArrow}, -1, 0},
        {{KeyCode::W, KeyCode::RightArrow}, 1, 1},
        {{KeyCode::S}, 0, -1},
        {{KeyCode::DownArrow, KeyCode::UpArrow}, 0, 0},
        {{KeyCode::A, KeyCode::LeftArrow, KeyCode::UpArrow}, -1, 1},
    };
    for (const Case& c : cases) {
        for (KeyCode k : c.held) Input::InjectKeyDown(k);
        runner.StepFrames(1);
        EXPECT_EQ(Input::GetAxis("Horizontal"), c.horizontal);
        EXPECT_EQ(Input::GetAxis("Vertical"), c.vertical);
        // Releases the keys and steps once more, so the next case starts with none of them held.
        for (KeyCode k : c.held) Input::InjectKeyUp(k);
        runner.StepFrames(1);
    }
    // Captured only from here on, for the one call that is expected to complain. An unknown axis
    // reads as 0 and the message lists the names that exist.
    LogCapture log;
    EXPECT_EQ(Input::GetAxis("Jump"), 0);
    EXPECT_TRUE(log.Contains("Input::GetAxis: no axis named 'Jump' (Horizontal, Vertical)"));
}

TEST_F(InputTest, TouchOutOfRangeIsReportedNotUndefined) {
    LogCapture log;
    // With no touches down, the call still returns a touch, marked Canceled, and logs the bad
    // index with the current count.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(log.Contains("Input::GetTouch: index 0 is out of range (0 touches)"));
}

// Notes the pointer calls it gets in the order they come, so a test can compare the whole
// sequence.
class Button : public Component, public IPointerHandler {
public:
    void OnPointerDown() override { events.push_back("down"); }
    void OnPointerUp() override { events.push_back("up"); }
    std::vector<std::string> events;
};

TEST_F(InputTest, PointerPressAndReleaseReachTheObjectUnderTheFinger) {
    GameObject* target = GameObject::Create("Target");
    auto* button = target->AddComponent<Button>();
    // A second handler on the same object, switched off, to show that disabled components are
    // passed over.
    auto* disabled = target->AddComponent<Button>();
    disabled->SetEnabled(false);
    // Stands in for the physics ray cast: the left half of the screen holds the target.
    world.GetSystem<PointerSystem>().SetRaycaster(
        [&](const Vector2& p) { return p.x < 270 ? target : nullptr; });

    // Pressed at x = 400, off the target, and released at x = 100, on it. The target gets nothing,
    // since a release belongs to the object that was pressed.
    Input::InjectTouchDown(1, Vector2(400, 100));
    runner.StepFrames(1);
    Input::InjectTouchUp(1, Vector2(100, 100));
    runner.StepFrames(1);
    EXPECT_TRUE(button->events.empty());

    Input::InjectTouchDown(1, Vector2(100, 100));
    runner.StepFrames(1);
    EXPECT_EQ(button->events, std::vector<std::string>{"down"});
    // Dragged off to x = 500 before the release. The pressed button still gets its up call, so it
    // is not left held down.
    Input::InjectTouchMove(1, Vector2(500, 100));
    runner.StepFrames(1);
    Input::InjectTouchUp(1, Vector2(500, 100));
    runner.StepFrames(1);
    // The outer parentheses keep the macro from splitting the braced list at its comma.
    EXPECT_EQ(button->events, (std::vector<std::string>{"down", "up"}));
    EXPECT_TRUE(disabled->events.empty());
}

TEST_F(InputTest, QuitIsReported) {
    EXPECT_FALSE(Input::QuitRequested());
    Input::InjectQuit();
    runner.StepFrames(1);
    EXPECT_TRUE(Input::QuitRequested());
}

}  // namespace
