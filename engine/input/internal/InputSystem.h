#pragma once

#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/System.h"
#include "engine/core/SystemOrder.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Touch.h"

union SDL_Event;

namespace Engine {

class World;

// The touch, mouse and keyboard state of the frame. Events from SDL (when a window is open) and
// injected events queue up and are applied together at the start of the next frame. A finger that
// goes down and up within one frame still shows as began for a frame; its end waits for the next.
class InputSystem final : public System {
public:
    explicit InputSystem(World&) {}
    int Order() const override { return SystemOrder::Input; }
    void BeginFrame() override;

    void Queue(const InputEvent& event) { _pending.push_back(event); }

    // Sees the events that arrived for this frame (from the devices and injections) before they apply,
    // and may replace them: a recording keeps them, a replay puts its recorded events in their place.
    using ArrivalHook = std::function<void(std::vector<InputEvent>& arrived)>;
    void SetArrivalHook(ArrivalHook hook) { _arrivalHook = std::move(hook); }
    // Sees each device event first; one it takes (returns true for) never reaches the game.
    using DeviceFilter = std::function<bool(const SDL_Event& event)>;
    void SetDeviceFilter(DeviceFilter filter) { _deviceFilter = std::move(filter); }

    const std::vector<Touch>& Touches() const { return _touches; }
    bool Key(KeyCode key) const { return _held[Index(key)]; }
    bool KeyDown(KeyCode key) const { return _down[Index(key)]; }
    bool KeyUp(KeyCode key) const { return _up[Index(key)]; }
    Vector2 MousePosition() const { return _mousePosition; }
    // The touch the held left mouse button makes; null when it is up.
    const Touch* MouseTouch() const;
    bool QuitRequested() const { return _quit; }
    bool InBackground() const { return _inBackground; }
    bool WentToBackground() const { return _wentToBackground; }
    bool CameToForeground() const { return _cameToForeground; }
    bool ContextLost() const { return _contextLost; }

private:
    static size_t Index(KeyCode key) { return static_cast<size_t>(key); }
    void PumpSdl();
    // False when the event has to wait for the next frame.
    bool Apply(const InputEvent& event);
    int FindFinger(int64_t source) const;
    int FreeFingerId() const;

    std::vector<InputEvent> _pending;
    // Events at the front of _pending that waited from an earlier frame.
    size_t _carried = 0;
    ArrivalHook _arrivalHook;
    DeviceFilter _deviceFilter;
    std::vector<Touch> _touches;
    std::vector<int64_t> _sources;  // beside _touches: the pointer each touch comes from
    std::vector<bool> _beganNow;
    static constexpr size_t KeyCount = static_cast<size_t>(KeyCode::Count);
    std::array<bool, KeyCount> _held{};
    std::array<bool, KeyCount> _down{};
    std::array<bool, KeyCount> _up{};
    Vector2 _mousePosition{0};
    bool _quit = false;
    bool _inBackground = false;
    bool _wentToBackground = false;
    bool _cameToForeground = false;
    bool _contextLost = false;
};

}  // namespace Engine
