/*
 * Hooks into the input system's arrival step, writing down the clock's real frame time before the
 * frame's events, since AddEvent files each event under the newest frame.
 */
#include "engine/input/InputRecorder.h"

#include "engine/core/World.h"
#include "engine/input/internal/InputSystem.h"

namespace Engine {

InputRecorder::InputRecorder(World& world) : _world(world) {
    _world.GetSystem<InputSystem>().SetArrivalHook([this](std::vector<InputEvent>& arrived) {
        _recording.AddFrame(_world.GetClock().realDeltaTime);
        for (const InputEvent& e : arrived) _recording.AddEvent(e);
    });
}

InputRecorder::~InputRecorder() {
    // The hook captures this object, so it must not outlive it.
    if (InputSystem* input = _world.FindSystem<InputSystem>()) input->SetArrivalHook(nullptr);
}

}  // namespace Engine
