#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

union SDL_Event;

namespace Engine {

class World;

// Reads the current world's input for this frame. Touches are listed in the order the fingers went
// down; the mouse's left button acts as a finger. A finger keeps its number while it is down, and
// a new finger takes the lowest free number, so a second finger never takes the first one's.
// The Inject calls go through the same path as the devices: they show at the next frame's start.
class Input {
public:
    // Makes the world read input from its next frame on (it otherwise starts with the first injection).
    static void Attach(World& world);
    // Lets a developer tool take device events before the game sees them (true: taken).
    static void SetDeviceFilter(World& world, std::function<bool(const SDL_Event&)> filter);

    static int TouchCount();
    // Logs an error and returns a cancelled touch when `index` is not below TouchCount().
    static Touch GetTouch(int index);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // "Horizontal" (A/D, left/right arrows) and "Vertical" (S/W, down/up arrows), -1 to 1.
    static float GetAxis(std::string_view axis);

    // Button 0 is the left button.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 MousePosition();

    // The window was closed (or a quit was injected).
    static bool QuitRequested();
    // The app's lifecycle on phones: whether it is away now, and whether it went away, came back, or
    // came back with a new GL context this frame.
    static bool InBackground();
    static bool WentToBackground();
    static bool CameToForeground();
    static bool ContextLost();

    // `finger` names a finger of the touch screen, not the number the game sees.
    static void InjectTouchDown(int64_t finger, const Vector2& position);
    static void InjectTouchMove(int64_t finger, const Vector2& position);
    static void InjectTouchUp(int64_t finger, const Vector2& position);
    static void InjectTouchCancel(int64_t finger);
    // Down at the next frame, up at the one after.
    static void InjectTap(const Vector2& position);
    static void InjectMouseDown(const Vector2& position);
    static void InjectMouseMove(const Vector2& position);
    static void InjectMouseUp(const Vector2& position);
    static void InjectKeyDown(KeyCode key);
    static void InjectKeyUp(KeyCode key);
    static void InjectQuit();
    static void InjectBackground();
    static void InjectForeground();
    static void InjectContextLost();
};

}  // namespace Engine
