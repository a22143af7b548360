#pragma once

#include "engine/input/InputRecording.h"

namespace Engine {

class World;

// Records every frame's time and the input events that arrive for it, from the devices and from
// injections alike, until it is destroyed.
class InputRecorder {
public:
    explicit InputRecorder(World& world);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    const InputRecording& Recording() const { return _recording; }

private:
    World& _world;
    InputRecording _recording;
};

}  // namespace Engine
