#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace Engine {

// One thing that happened to the input devices, from SDL or injected by tests and the autoplay bot.
// Pointer positions are in pixels, origin bottom-left.
struct InputEvent {
    // Background, Foreground and ContextLost are the app's lifecycle on phones: sent away, back, and
    // back with the GL context gone.
    enum class Kind {
        PointerDown,
        PointerMove,
        PointerUp,
        PointerCancel,
        KeyDown,
        KeyUp,
        Quit,
        Background,
        Foreground,
        ContextLost
    };
    Kind kind;
    // Which pointer: the mouse, or a touch device's own finger number.
    int64_t source = 0;
    Vector2 position{0};
    KeyCode key = KeyCode::None;

    static constexpr int64_t Mouse = -1;

    // Events of the app rather than of a pointer or a key: never held back behind those.
    bool IsAppEvent() const { return kind >= Kind::Quit; }
};

}  // namespace Engine
