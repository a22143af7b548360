#pragma once

#include "engine/input/InputRecording.h"

namespace Engine {

class World;

// Plays a recording back: each frame gets the recorded events in place of what the devices and
// injections send (a quit from the window still ends the run), and the loop takes the recorded
// frame times from FrameSeconds.
class InputPlayer {
public:
    InputPlayer(World& world, InputRecording recording);
    ~InputPlayer();
    InputPlayer(const InputPlayer&) = delete;
    InputPlayer& operator=(const InputPlayer&) = delete;

    size_t FrameCount() const { return _recording.FrameCount(); }
    // The time of the next frame to play.
    float NextFrameSeconds() const;
    bool Finished() const { return _played >= _recording.FrameCount(); }

private:
    World& _world;
    InputRecording _recording;
    size_t _played = 0;
};

}  // namespace Engine
