#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/VoiceCap.h"
#include "engine/core/Object.h"
#include "engine/core/System.h"
#include "engine/core/SystemOrder.h"
#include "engine/core/Transform.h"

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

    // A sound to start. With `position` set it pans and fades with its distance from the listener
    // while it plays.
    struct Sound {
        AudioClipPtr clip;
        float volume = 1;
        float pitch = 1;
        bool loop = false;
        Ref<Transform> position;
        float nearDistance = 2;
        float farDistance = 40;
    };

    explicit AudioSystem(World& world);
    ~AudioSystem() override;
    int Order() const override { return SystemOrder::Audio; }
    void AfterUpdate() override;

    bool HasDevice() const { return _device != nullptr; }
    // The SDL driver in use ("alsa", "pulseaudio", "dummy"), empty without a device.
    std::string DriverName() const;
    // Unscaled game seconds: sounds play on while the game is paused, as a device plays them.
    double Now() const;

    Voice Start(const Sound& sound);
    // An interface sound by name ("button"), not positional; a sound that cannot be made is logged once.
    void PlayOneShot(const std::string& sound, float volume = 1);
    void Stop(const Voice& voice);
    // Sounds now on the mixer, after the cap.
    int PlayingVoices();
    // Bytes of sound kept converted for the mixer, at most the budget beyond what is playing.
    size_t MixedSoundBytes() const;
    static constexpr size_t MixedSoundBudget = 3u << 20;

    // A music loop from the content folder ("audio/forest.ogg"), in place of the one playing; the same
    // one again plays on. Stopping names the music so that a scene going away stops only its own.
    void PlayMusic(const std::string& path);
    void StopMusic(const std::string& path);
    const std::string& CurrentMusic() const { return _music; }
    // The music's loudness now, in [0, 1]: it fades to `DuckedMusic` while ducked or paused and to
    // silence when the player turned music off. Sound effects off: new sounds are not mixed (their
    // sources still keep time).
    float MusicVolume() const { return _musicVolume; }
    static constexpr float DuckedMusic = 0.25f;
    static constexpr float MusicFadeSeconds = 0.4f;

    // Where positional sound is heard from; null: everything is heard as if beside the ears.
    void SetListener(Transform* listener) { _listener = listener; }
    Transform* Listener() const { return _listener.Get(); }

    // A factor in [1 - amount, 1 + amount] for varying repeats; its own stream, seeded from the
    // engine's random source when the system is made, so that runs repeat.
    float Vary(float amount);

private:
    struct Device;
    struct Positional {
        Voice voice;
        Ref<Transform> position;
        float volume;
        float nearDistance;
        float farDistance;
    };
    void Place(const Positional& p);

    World& _world;
    std::unique_ptr<Device> _device;
    VoiceCap _cap;
    std::vector<Positional> _positional;
    Ref<Transform> _listener;
    std::string _music;
    float _musicVolume = 1;
    std::vector<std::string> _missing;
    uint32_t _variation;
};

}  // namespace Engine
