/*
 * Reads the first touch and keeps the result for other code to poll. Update runs Tap, which raises
 * _isTapped and stores a scaled world x in _tappedX while _canTap allows it. FastSwipe and
 * SlowSwipe classify a stroke from shared start and end positions, the first during the movement
 * and the second on release, and both report a word and a direction.
 */
#include "src/powers/PlayerInput.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

using namespace Engine;

namespace {

// The aim coordinate is the tap's world x scaled up to the lateral spread of the aim point.
constexpr float AimScale = 40.0f;

// The touch is filled in even when its phase does not match; with no finger down it is left as it
// was.
bool FirstTouchIn(TouchPhase phase, Touch& touch) {
    if (Input::TouchCount() == 0) return false;
    touch = Input::GetTouch(0);
    return touch.phase == phase;
}

}  // namespace

void PlayerInput::Describe(FieldBuilder<PlayerInput>& f) {
    f.Field("outputText", &PlayerInput::outputText)
        .Field("swipeRange", &PlayerInput::swipeRange)
        .Field("tapRange", &PlayerInput::tapRange);
}

void PlayerInput::Start() {
    _mainCamera = Camera::Main();
}

void PlayerInput::Update() {
    Tap();
}

void PlayerInput::Tap() {
    // Closing the gate withdraws a pending tap, even on frames without a touch. While the gate is
    // open the flag stays up until SetIsTapped clears it.
    if (!_canTap && _isTapped) _isTapped = false;
    Touch touch;
    // Only the frame the finger goes down counts, never the release.
    if (!FirstTouchIn(TouchPhase::Began, touch)) return;
    // Fingers on buttons, panels and the power bar never cast.
    const UiSystem* ui = World::Current().FindSystem<UiSystem>();
    if (ui && ui->IsPointerOverGameObject(touch.fingerId)) return;
    if (!_canTap) return;
    _isTapped = true;
    if (!_mainCamera) return;
    const Vector3 world =
        _mainCamera->ScreenToWorldPoint({touch.position.x, touch.position.y, _mainCamera->nearClipPlane});
    // A world x of 0.05 becomes 2.
    _tappedX = world.x * AimScale;
}

void PlayerInput::FastSwipe() {
    Touch touch;
    if (FirstTouchIn(TouchPhase::Began, touch)) _startTouchPosition = touch.position;
    if (FirstTouchIn(TouchPhase::Moved, touch)) {
        _currentPosition = touch.position;
        // The displacement is measured from where the finger went down, and _stopTouch limits each
        // stroke to one word until the finger lifts.
        if (!_stopTouch) {
            const Vector2 d = _currentPosition - _startTouchPosition;
            if (const char* word = SwipeWord(d.x, d.y)) {
                Report(word, {d.x, d.y, 0});
                _stopTouch = true;
            }
        }
    }
    if (FirstTouchIn(TouchPhase::Ended, touch)) {
        _stopTouch = false;
        _endTouchPosition = touch.position;
        const Vector2 d = _endTouchPosition - _startTouchPosition;
        // Both axes must stay under the range: with tapRange 10, (3, -4) is a tap and (3, -12) is
        // not.
        if (std::abs(d.x) < tapRange && std::abs(d.y) < tapRange) Write("Tap");
    }
}

void PlayerInput::SlowSwipe() {
    Touch touch;
    if (FirstTouchIn(TouchPhase::Began, touch)) _startTouchPosition = touch.position;
    if (!FirstTouchIn(TouchPhase::Ended, touch)) return;
    _endTouchPosition = touch.position;
    const Vector2 d = _endTouchPosition - _startTouchPosition;
    const Vector3 moved = _mainCamera ? _mainCamera->ScreenToWorldPoint({d.x, d.y, 0}) : Vector3(d, 0);
    if (const char* word = SwipeWord(moved.x, moved.y)) Report(word, {moved.x, moved.y, 0});
    if (std::abs(moved.x) < tapRange && std::abs(moved.y) < tapRange) Write("Tap");
}

const char* PlayerInput::SwipeWord(float dx, float dy) const {
    // Sideways first, so that a diagonal swipe reads as left or right.
    if (dx < -swipeRange) return "Left";
    // The comparisons are strict: with swipeRange 50, (60, -80) reads as right and (50, 0) as no
    // swipe.
    if (dx > swipeRange) return "Right";
    if (dy > swipeRange) return "Up";
    if (dy < -swipeRange) return "Down";
    return nullptr;
}

void PlayerInput::Report(const char* word, const Vector3& direction) {
    Write(word);
    _direction = direction;
}

void PlayerInput::Write(const char* word) {
    if (outputText) outputText->text = word;
}
