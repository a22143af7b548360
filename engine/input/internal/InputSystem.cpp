/*
 * Keeps the touch, mouse and key state that the rest of the frame reads. BeginFrame translates
 * SDL's events into InputEvents behind those already queued, shows the new arrivals to the hook,
 * clears what lasted only one frame, and then applies the queue in order. Apply may refuse a
 * release whose press came in the same frame; that event and later ones of the same pointer or key
 * go back to the queue for the next frame. _touches, _sources and _beganNow are parallel lists and
 * must grow and shrink together.
 */
#include "engine/input/internal/InputSystem.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Screen.h"

namespace Engine {

namespace {

// Letters, digits and function keys are mapped by their distance from the first of the range, so
// SDLK_c becomes KeyCode::A + 2. This needs the KeyCode values to run in the same unbroken order.
// A key without a mapping gives None, and PumpSdl drops it.
KeyCode FromSdl(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // a phone's Back key means what Escape means on desktop
            return KeyCode::Escape;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        default:
            return KeyCode::None;
    }
}

// Window points (top-left origin) to drawable pixels (bottom-left origin).
Vector2 MouseToPixels(Uint32 windowId, int x, int y) {
    // With a 400 by 300 window and an 800 by 600 screen, the point (100, 50) scales by 2 to (200,
    // 100) and flips to (200, 500). If the window is not found its size stays 0 and the scale
    // falls back to 1, which also avoids dividing by zero.
    int w = 0, h = 0;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &w, &h);
    float sx = w > 0 ? static_cast<float>(Screen::Width()) / static_cast<float>(w) : 1.0f;
    float sy = h > 0 ? static_cast<float>(Screen::Height()) / static_cast<float>(h) : 1.0f;
    return {static_cast<float>(x) * sx, static_cast<float>(Screen::Height()) - static_cast<float>(y) * sy};
}

// SDL gives finger positions as fractions of the window from the top left, so no window size is
// needed: on an 800 by 600 screen (0.25, 0.25) becomes (200, 450).
Vector2 FingerToPixels(float x, float y) {
    return {x * static_cast<float>(Screen::Width()), (1 - y) * static_cast<float>(Screen::Height())};
}

}  // namespace

void InputSystem::PumpSdl() {
    // Without SDL video there are no device events to poll, and only events passed to Queue drive
    // the input.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (_deviceFilter && _deviceFilter(e)) continue;
        // Starts out as a quit, so the SDL_QUIT case has nothing to set. In the switch, break
        // queues the event, while continue goes on to the next SDL event and drops this one.
        InputEvent event{InputEvent::Kind::Quit};
        switch (e.type) {
            case SDL_QUIT:
                break;
            // Phones send these; SDL waits for the app to take the background events before it stops
            // the loop.
            case SDL_APP_WILLENTERBACKGROUND:
                event.kind = InputEvent::Kind::Background;
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                event.kind = InputEvent::Kind::Foreground;
                break;
            // A desktop window minimised is away as a phone app in the background is, and is back
            // when restored.
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    event.kind = InputEvent::Kind::Background;
                } else if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
                    event.kind = InputEvent::Kind::Foreground;
                } else {
                    continue;
                }
                break;
            case SDL_RENDER_DEVICE_RESET:
                event.kind = InputEvent::Kind::ContextLost;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Touches arrive as their own events; SDL's mouse copies of them are skipped.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) continue;
                event.kind = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::PointerDown
                                                           : InputEvent::Kind::PointerUp;
                event.source = InputEvent::Mouse;
                event.position = MouseToPixels(e.button.windowID, e.button.x, e.button.y);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) continue;
                event.kind = InputEvent::Kind::PointerMove;
                event.source = InputEvent::Mouse;
                event.position = MouseToPixels(e.motion.windowID, e.motion.x, e.motion.y);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION:
                event.kind = e.type == SDL_FINGERDOWN ? InputEvent::Kind::PointerDown
                             : e.type == SDL_FINGERUP ? InputEvent::Kind::PointerUp
                                                      : InputEvent::Kind::PointerMove;
                event.source = std::max<int64_t>(0, e.tfinger.fingerId);
                event.position = FingerToPixels(e.tfinger.x, e.tfinger.y);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (e.key.repeat) continue;
                event.kind = e.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
                event.key = FromSdl(e.key.keysym.sym);
                if (event.key == KeyCode::None) continue;
                break;
            default:
                continue;
        }
        _pending.push_back(event);
    }
}

// Gives the index into the parallel lists, or -1. Touches that ended this frame are still listed
// but passed over, so the same pointer can press again in that frame and get a touch of its own.
int InputSystem::FindFinger(int64_t source) const {
    for (size_t i = 0; i < _sources.size(); ++i) {
        TouchPhase phase = _touches[i].phase;
        if (_sources[i] == source && phase != TouchPhase::Ended && phase != TouchPhase::Canceled) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Unlike FindFinger this ignores the phase, so the touch is still found in the frame in which it
// ended. The pointer leads into _touches and is good only until that list changes.
const Touch* InputSystem::MouseTouch() const {
    for (size_t i = 0; i < _sources.size(); ++i) {
        if (_sources[i] == InputEvent::Mouse) return &_touches[i];
    }
    return nullptr;
}

// The lowest number no finger on the screen has, as phones number them.
int InputSystem::FreeFingerId() const {
    // With ids 0 and 2 in use this gives 1. The search must end, as the list of touches is finite.
    for (int id = 0;; ++id) {
        if (std::none_of(_touches.begin(), _touches.end(), [id](const Touch& t) { return t.fingerId == id; }))
            return id;
    }
}

// Returns false only for a key or pointer release, or a cancel, whose press was applied this
// frame. Nothing but the mouse position may have changed by then, and the caller applies the event
// again next frame.
bool InputSystem::Apply(const InputEvent& e) {
    using Kind = InputEvent::Kind;
    int finger = FindFinger(e.source);
    switch (e.kind) {
        case Kind::Quit:
            _quit = true;
            return true;
        // A phone may say so twice in one frame (the app and its window): the news stays.
        case Kind::Background:
            // The flag marks the change, not the state: a first event sets it, and a second finds
            // _inBackground already true but keeps the flag through the left side of the or.
            // Leaving and returning within one frame sets both flags.
            _wentToBackground = _wentToBackground || !_inBackground;
            _inBackground = true;
            return true;
        case Kind::Foreground:
            _cameToForeground = _cameToForeground || _inBackground;
            _inBackground = false;
            return true;
        case Kind::ContextLost:
            _contextLost = true;
            return true;
        case Kind::KeyDown:
            // A press of a key already held changes nothing, so _down is true only in the frame
            // the key went down.
            if (!_held[Index(e.key)]) _held[Index(e.key)] = _down[Index(e.key)] = true;
            return true;
        case Kind::KeyUp:
            // A press and release arriving together would otherwise leave the key unheld before
            // anyone could read it. This way the first frame shows it held and down, the next
            // shows it up.
            if (_down[Index(e.key)]) return false;
            if (_held[Index(e.key)]) {
                _held[Index(e.key)] = false;
                _up[Index(e.key)] = true;
            }
            return true;
        case Kind::PointerDown:
            if (e.source == InputEvent::Mouse) _mousePosition = e.position;
            // One pointer has at most one live touch; a second press without a release is ignored.
            if (finger >= 0) return true;
            // A finger that ended this frame keeps its number until the next one.
            _touches.push_back(Touch{FreeFingerId(), e.position, Vector2(0), TouchPhase::Began});
            _sources.push_back(e.source);
            _beganNow.push_back(true);
            return true;
        case Kind::PointerMove: {
            if (e.source == InputEvent::Mouse) _mousePosition = e.position;
            if (finger < 0) return true;
            Touch& t = _touches[static_cast<size_t>(finger)];
            // A touch that began this frame keeps that phase and takes the new position without a
            // delta. For older touches the steps add up: from x 10 to 12 to 15 gives a delta of 5.
            if (t.phase != TouchPhase::Began) {
                t.deltaPosition += e.position - t.position;
                t.phase = TouchPhase::Moved;
            }
            t.position = e.position;
            return true;
        }
        case Kind::PointerUp:
        case Kind::PointerCancel: {
            if (e.source == InputEvent::Mouse && e.kind == Kind::PointerUp) _mousePosition = e.position;
            // A release without a live touch, such as one whose press was never seen, is accepted
            // and has no effect on touches.
            if (finger < 0) return true;
            if (_beganNow[static_cast<size_t>(finger)]) return false;
            Touch& t = _touches[static_cast<size_t>(finger)];
            // A cancel leaves the touch at its last position, and the event's own position is not
            // used.
            if (e.kind == Kind::PointerUp) {
                t.deltaPosition += e.position - t.position;
                t.position = e.position;
            }
            t.phase = e.kind == Kind::PointerUp ? TouchPhase::Ended : TouchPhase::Canceled;
            return true;
        }
    }
    return true;
}

void InputSystem::BeginFrame() {
    PumpSdl();
    if (_arrivalHook) {
        // The first _carried events were shown to the hook in an earlier frame, so it gets only
        // those behind them: with 4 pending and 1 carried it sees 3. Its edited list then replaces
        // those 3, and the carried one stays in front.
        std::vector<InputEvent> arrived(_pending.begin() + static_cast<long>(_carried), _pending.end());
        _arrivalHook(arrived);
        _pending.resize(_carried);
        _pending.insert(_pending.end(), arrived.begin(), arrived.end());
    }
    // Touches that ended last frame have been visible for their one frame and go now. Walking
    // backwards keeps the indices still to be visited valid after an erase.
    for (size_t i = _touches.size(); i-- > 0;) {
        if (_touches[i].phase == TouchPhase::Ended || _touches[i].phase == TouchPhase::Canceled) {
            _touches.erase(_touches.begin() + static_cast<long>(i));
            _sources.erase(_sources.begin() + static_cast<long>(i));
            _beganNow.erase(_beganNow.begin() + static_cast<long>(i));
        }
    }
    // This must come before the events are applied: a move turns Stationary into Moved, and
    // clearing _beganNow lets a release held over from last frame through.
    for (size_t i = 0; i < _touches.size(); ++i) {
        _touches[i].phase = TouchPhase::Stationary;
        _touches[i].deltaPosition = Vector2(0);
        _beganNow[i] = false;
    }
    // These mark changes and last one frame, whereas _held, _inBackground and _quit carry over.
    _down.fill(false);
    _up.fill(false);
    _wentToBackground = _cameToForeground = _contextLost = false;

    // Events that must wait keep their order, and hold back later events of the same pointer or key.
    std::vector<InputEvent> waiting;
    // Keys are matched by key and pointers by source. For down, up, down of one key in a frame,
    // the up waits, so the second down must wait too; applied at once it would be ignored as
    // already held, and the late up would then leave the key released.
    auto heldBack = [&](const InputEvent& e) {
        return std::any_of(waiting.begin(), waiting.end(), [&](const InputEvent& w) {
            bool key = e.kind == InputEvent::Kind::KeyDown || e.kind == InputEvent::Kind::KeyUp;
            bool waitingKey = w.kind == InputEvent::Kind::KeyDown || w.kind == InputEvent::Kind::KeyUp;
            return key ? (waitingKey && w.key == e.key) : (!waitingKey && w.source == e.source);
        });
    };
    std::vector<InputEvent> events;
    events.swap(_pending);
    for (const InputEvent& e : events) {
        // App events skip the test, as they belong to no pointer or key and Apply accepts them at
        // once.
        if (!e.IsAppEvent() && heldBack(e)) {
            waiting.push_back(e);
        } else if (!Apply(e)) {
            waiting.push_back(e);
        }
    }
    waiting.insert(waiting.end(), _pending.begin(), _pending.end());
    _pending.swap(waiting);
    // What is left in the queue now is what the hook has already been shown; events queued from
    // here on count as new arrivals.
    _carried = _pending.size();
}

}  // namespace Engine
