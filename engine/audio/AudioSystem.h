#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/System.h"
#include "engine/core/SystemOrder.h"

namespace Engine {

class World;

// Mixes the playing sources through SDL_mixer. Without a sound card it falls back to SDL's silent
// dummy driver; a world configured silent opens no device at all. Sources keep time by the game clock
// either way, so that what is playing is the same with or without sound.
class AudioSystem final : public System {
public:
    // One sound started on the mixer; stopping it later stops only that sound.
    struct Voice {
        int channel = -1;
        uint64_t serial = 0;
    };

    explicit AudioSystem(World& world);
    ~AudioSystem() override;
    int Order() const override { return SystemOrder::Audio; }

    bool HasDevice() const { return _device != nullptr; }
    // The SDL driver in use ("alsa", "pulseaudio", "dummy"), empty without a device.
    std::string DriverName() const;
    // Unscaled game seconds: sounds play on while the game is paused, as a device plays them.
    double Now() const;

    // The player's sound-effects switch, for every world of the run. Muted sounds are not started;
    // their sources keep time all the same.
    static void SetEffectsMuted(bool muted) { _effectsMuted = muted; }
    static bool EffectsMuted() { return _effectsMuted; }

    Voice Start(const AudioClipPtr& clip, float volume, float pitch, bool loop);
    void Stop(const Voice& voice);

private:
    struct Device;

    static inline bool _effectsMuted = false;

    World& _world;
    std::unique_ptr<Device> _device;
};

}  // namespace Engine
