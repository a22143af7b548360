/*
 * Replays a recording by hooking into the InputSystem and swapping the events that arrived for the
 * recorded ones of frame _played.
 */
#include "engine/input/InputPlayer.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/internal/InputSystem.h"

namespace Engine {

InputPlayer::InputPlayer(World& world, InputRecording recording)
    : _world(world), _recording(std::move(recording)) {
    _world.GetSystem<InputSystem>().SetArrivalHook([this](std::vector<InputEvent>& arrived) {
        // Looked for before the list is replaced, so the window can still be closed during a
        // replay.
        const bool quit = std::any_of(arrived.begin(), arrived.end(),
                                      [](const InputEvent& e) { return e.kind == InputEvent::Kind::Quit; });
        arrived = Finished() ? std::vector<InputEvent>{} : _recording.EventsOf(_played);
        if (quit) arrived.push_back({InputEvent::Kind::Quit});
        ++_played;
    });
}

InputPlayer::~InputPlayer() {
    // The hook holds this object's address, so it must go before the object does.
    if (InputSystem* input = _world.FindSystem<InputSystem>()) input->SetArrivalHook(nullptr);
}

float InputPlayer::NextFrameSeconds() const {
    // Reads _played before the hook advances it, so ask before stepping the world.
    return Finished() ? 0 : _recording.FrameSeconds(_played);
}

}  // namespace Engine
