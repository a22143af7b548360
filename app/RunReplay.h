#pragma once

#include <iosfwd>
#include <memory>

#include "ReplayFile.h"
#include "engine/input/InputPlayer.h"

namespace Engine {
class World;
}

// Plays a recording for --replay, in its own data folder: that folder gets the recorded start, the
// run gets the recorded seed, screen, frame times and input, and the end is checked against the
// recorded stored settings.
class RunReplay {
public:
    explicit RunReplay(ReplayFile file) : _file(std::move(file)) {}

    const ReplayFile& File() const { return _file; }
    // The bot's ad settings belong to the recorded run too.
    bool RecordedAutoplay() const;
    // Before the world exists: the SDK stand-ins' settings files as they were; false with the reason.
    bool PrepareDataFolder(std::string& error) const;
    // Once the store is open: the stored settings as they were when play began.
    void RestoreSettings() const;

    void Begin(Engine::World& world);
    void RunHeadless(Engine::World& world);
    // The desktop loop's frame time: the recorded one, whatever the clock measured.
    float FrameSeconds() const { return _player ? _player->NextFrameSeconds() : 0; }
    int FrameCount() const { return static_cast<int>(_file.input.FrameCount()); }

    // Reports to `out` whether the whole recording played and the stored settings came out as recorded:
    // 0 when they did, 1 otherwise. Ends the playback: call it while the world is still there.
    int Finish(std::ostream& out);

private:
    ReplayFile _file;
    std::unique_ptr<Engine::InputPlayer> _player;
    StateChecks* _checks = nullptr;
};
