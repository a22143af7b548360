/*
 * A static front for the InputSystem of the current world. Queries look the system up through
 * Reading and answer with zero, false or a cancelled touch when there is none. The Inject calls
 * build an InputEvent and queue it on that system, so they change nothing a query sees until the
 * system takes the event in.
 */
#include "engine/input/Input.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/internal/InputSystem.h"

namespace Engine {

namespace {

// Null when there is no world or it has no InputSystem; each caller has to allow for that.
const InputSystem* Reading() {
    return World::Exists() ? World::Current().FindSystem<InputSystem>() : nullptr;
}

// Unlike Reading, this does not ask whether a world exists: one must be current before anything is
// injected.
void Queue(InputEvent::Kind kind, int64_t source, const Vector2& position, KeyCode key = KeyCode::None) {
    World::Current().GetSystem<InputSystem>().Queue(InputEvent{kind, source, position, key});
}

// Fingers of the touch screen keep clear of the mouse's source number.
int64_t FingerSource(int64_t finger) {
    // The mouse's source is -1, so negative finger numbers become 0. Fingers -1 and 0 therefore
    // count as the same finger.
    return finger < 0 ? 0 : finger;
}

}  // namespace

void Input::Attach(World& world) {
    // Called only for its effect of giving the world an InputSystem; the result is not needed.
    world.GetSystem<InputSystem>();
}

void Input::SetDeviceFilter(World& world, std::function<bool(const SDL_Event&)> filter) {
    world.GetSystem<InputSystem>().SetDeviceFilter(std::move(filter));
}

int Input::TouchCount() {
    const InputSystem* input = Reading();
    return input ? static_cast<int>(input->Touches().size()) : 0;
}

Touch Input::GetTouch(int index) {
    const InputSystem* input = Reading();
    if (!input || index < 0 || index >= static_cast<int>(input->Touches().size())) {
        Log::Error("Input::GetTouch: index " + std::to_string(index) + " is out of range (" +
                   std::to_string(TouchCount()) + " touches)");
        Touch none;
        // A caller that goes on despite the error sees a touch that is over, not a new press.
        none.phase = TouchPhase::Canceled;
        return none;
    }
    return input->Touches()[static_cast<size_t>(index)];
}

bool Input::GetKey(KeyCode key) {
    const InputSystem* input = Reading();
    return input && input->Key(key);
}
bool Input::GetKeyDown(KeyCode key) {
    const InputSystem* input = Reading();
    return input && input->KeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    const InputSystem* input = Reading();
    return input && input->KeyUp(key);
}

float Input::GetAxis(std::string_view axis) {
    // Two keys for the same direction count once and opposite directions cancel out: D with the
    // right arrow gives 1, A with D gives 0.
    auto pair = [](KeyCode minus, KeyCode altMinus, KeyCode plus, KeyCode altPlus) {
        float v = 0;
        if (GetKey(plus) || GetKey(altPlus)) v += 1;
        if (GetKey(minus) || GetKey(altMinus)) v -= 1;
        return v;
    };
    if (axis == "Horizontal") return pair(KeyCode::A, KeyCode::LeftArrow, KeyCode::D, KeyCode::RightArrow);
    if (axis == "Vertical") return pair(KeyCode::S, KeyCode::DownArrow, KeyCode::W, KeyCode::UpArrow);
    Log::Error("Input::GetAxis: no axis named '" + std::string(axis) + "' (Horizontal, Vertical)");
    return 0;
}

// The button is held as long as the mouse has a touch. That includes the frame in which the touch
// ends, when GetMouseButtonUp is true as well. Buttons other than 0 are never held.
bool Input::GetMouseButton(int button) {
    return button == 0 && Reading() && Reading()->MouseTouch();
}

bool Input::GetMouseButtonDown(int button) {
    const Touch* t = button == 0 && Reading() ? Reading()->MouseTouch() : nullptr;
    return t && t->phase == TouchPhase::Began;
}

bool Input::GetMouseButtonUp(int button) {
    const Touch* t = button == 0 && Reading() ? Reading()->MouseTouch() : nullptr;
    // A cancelled touch counts as a release too, so code waiting for the button to come up is not
    // left waiting.
    return t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled);
}

Vector3 Input::MousePosition() {
    Vector2 p = Reading() ? Reading()->MousePosition() : Vector2(0);
    // z is always 0, and without an input system the position is the origin.
    return {p.x, p.y, 0};
}

bool Input::QuitRequested() {
    return Reading() && Reading()->QuitRequested();
}
bool Input::InBackground() {
    return Reading() && Reading()->InBackground();
}
bool Input::WentToBackground() {
    return Reading() && Reading()->WentToBackground();
}
bool Input::CameToForeground() {
    return Reading() && Reading()->CameToForeground();
}
bool Input::ContextLost() {
    return Reading() && Reading()->ContextLost();
}

void Input::InjectTouchDown(int64_t finger, const Vector2& position) {
    Queue(InputEvent::Kind::PointerDown, FingerSource(finger), position);
}
void Input::InjectTouchMove(int64_t finger, const Vector2& position) {
    Queue(InputEvent::Kind::PointerMove, FingerSource(finger), position);
}
void Input::InjectTouchUp(int64_t finger, const Vector2& position) {
    Queue(InputEvent::Kind::PointerUp, FingerSource(finger), position);
}
void Input::InjectTouchCancel(int64_t finger) {
    // A cancel carries no place on the screen, so the position is left at zero.
    Queue(InputEvent::Kind::PointerCancel, FingerSource(finger), {});
}
// Sent under the mouse's source, so it acts as the left button rather than as a finger. Both
// events are queued at once, and the system spreads them over frames.
void Input::InjectTap(const Vector2& position) {
    InjectMouseDown(position);
    InjectMouseUp(position);
}
void Input::InjectMouseDown(const Vector2& position) {
    Queue(InputEvent::Kind::PointerDown, InputEvent::Mouse, position);
}
void Input::InjectMouseMove(const Vector2& position) {
    Queue(InputEvent::Kind::PointerMove, InputEvent::Mouse, position);
}
void Input::InjectMouseUp(const Vector2& position) {
    Queue(InputEvent::Kind::PointerUp, InputEvent::Mouse, position);
}
void Input::InjectKeyDown(KeyCode key) {
    // The 0 only fills the source field and is also a valid finger number, so the kind has to be
    // looked at before the source.
    Queue(InputEvent::Kind::KeyDown, 0, {}, key);
}
void Input::InjectKeyUp(KeyCode key) {
    Queue(InputEvent::Kind::KeyUp, 0, {}, key);
}
void Input::InjectQuit() {
    // Quit and the three lifecycle kinds below are app events by InputEvent::IsAppEvent, so they
    // do not wait behind queued touches and keys.
    Queue(InputEvent::Kind::Quit, 0, {});
}
void Input::InjectBackground() {
    Queue(InputEvent::Kind::Background, 0, {});
}
void Input::InjectForeground() {
    Queue(InputEvent::Kind::Foreground, 0, {});
}
void Input::InjectContextLost() {
    Queue(InputEvent::Kind::ContextLost, 0, {});
}

}  // namespace Engine
