/*
 * Plays sound effects on SDL_mixer channels beside one looping music track. Start gets the clip
 * converted at its pitch from Device::Chunk, asks the voice cap for admission, takes a channel and
 * records the sound's serial as that channel's owner; Stop and AfterUpdate compare serials, so an
 * old Voice cannot touch a channel that has moved on. AfterUpdate moves the music volume towards
 * its target, then places the positional sounds again. Without a device no effect is started,
 * while the music's path and volume are still tracked.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "engine/audio/AudioAssets.h"
#include "engine/audio/MusicDucking.h"
#include "engine/audio/SoundSettings.h"
#include "engine/audio/StereoGain.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace Engine {

namespace {

constexpr int kChannels = 32;
// Pitches are kept to hundredths so that varied repeats share a few converted copies of a clip.
constexpr float kPitchStep = 0.01f;

bool OpenMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

}  // namespace

struct AudioSystem::Device {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    struct Sound {
        AudioClipPtr clip;  // kept alive while the mixer may read its samples
        std::vector<Uint8> data;
        Mix_Chunk* chunk = nullptr;
        uint64_t lastStarted = 0;
    };
    // Keyed by clip address and rounded pitch. The entry's own reference to the clip keeps that
    // address from being reused for another clip.
    std::map<std::pair<const AudioClip*, float>, Sound> sounds;
    size_t soundBytes = 0;
    uint64_t starts = 0;
    std::string musicBytes;  // read by the mixer while the music plays
    Mix_Music* music = nullptr;

    // The music is freed before its bytes are cleared, because it reads from them for as long as
    // it exists.
    void HaltMusic() {
        if (!music) return;
        Mix_HaltMusic();
        Mix_FreeMusic(music);
        music = nullptr;
        musicBytes.clear();
    }
    // Serial of the sound last put on each channel, 0 after Stop. A sound that ends by itself
    // leaves its serial behind, so a match does not prove that it still plays.
    std::vector<uint64_t> owners = std::vector<uint64_t>(kChannels, 0);
    uint64_t nextSerial = 1;

    // Returns the clip at this pitch in the mixer's format, converted on first use, or null if the
    // clip is empty or cannot be converted. A 44100 Hz clip at pitch 1.5 is declared as 66150 Hz,
    // so converting it to 44100 Hz leaves two thirds of the frames: shorter and higher.
    Mix_Chunk* Chunk(const AudioClipPtr& clip, float pitch) {
        auto key = std::make_pair(clip.get(), pitch);
        if (auto it = sounds.find(key); it != sounds.end()) {
            it->second.lastStarted = ++starts;
            return it->second.chunk;
        }
        const std::vector<float>& samples = clip->Samples();
        // Pitch plays the samples faster: resample from a proportionally higher rate.
        int sourceRate = std::max(1, static_cast<int>(std::lround(clip->SampleRate() * pitch)));
        SDL_AudioCVT cvt;
        if (samples.empty() || SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, sourceRate, format,
                                                 static_cast<Uint8>(channels), frequency) < 0) {
            return nullptr;
        }
        Sound& sound = sounds[key];
        sound.clip = clip;
        cvt.len = static_cast<int>(samples.size() * sizeof(Sint16));
        sound.data.resize(static_cast<size_t>(cvt.len) * static_cast<size_t>(cvt.len_mult));
        auto* pcm = reinterpret_cast<Sint16*>(sound.data.data());
        for (size_t i = 0; i < samples.size(); ++i)
            pcm[i] = static_cast<Sint16>(std::lround(samples[i] * 32767.0f));
        cvt.buf = sound.data.data();
        if (cvt.needed) SDL_ConvertAudio(&cvt);
        sound.data.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
        // The conversion needs room for several times the result: only the result is kept.
        sound.data.shrink_to_fit();
        // Comes after the resizing because the chunk points into data instead of copying it; data
        // must not be reallocated from here on.
        sound.chunk = Mix_QuickLoad_RAW(sound.data.data(), static_cast<Uint32>(sound.data.size()));
        sound.lastStarted = ++starts;
        soundBytes += sound.data.capacity();
        KeepWithinBudget();
        return sound.chunk;
    }

    bool Playing(const Mix_Chunk* chunk) const {
        for (int channel = 0; channel < kChannels; ++channel)
            if (Mix_Playing(channel) && Mix_GetChunk(channel) == chunk) return true;
        return false;
    }

    // Every repeat at a new pitch is a mix of its own; the ones started longest ago and no longer
    // playing go first, so that a long session does not gather every pitch of every sound.
    void KeepWithinBudget() {
        while (soundBytes > AudioSystem::MixedSoundBudget) {
            auto oldest = sounds.end();
            for (auto it = sounds.begin(); it != sounds.end(); ++it) {
                // The entry started last is spared although no channel plays it yet: Chunk is
                // about to return it.
                if (it->second.lastStarted == starts || Playing(it->second.chunk)) continue;
                if (oldest == sounds.end() || it->second.lastStarted < oldest->second.lastStarted)
                    oldest = it;
            }
            // With nothing left to drop, the total stays over the budget until a later conversion.
            if (oldest == sounds.end()) return;
            soundBytes -= oldest->second.data.capacity();
            Mix_FreeChunk(oldest->second.chunk);
            sounds.erase(oldest);
        }
    }
};

AudioSystem::AudioSystem(World& world)
    : _world(world), _variation(static_cast<uint32_t>(Random::Range(1, 1 << 30))) {
    // The variation seed is drawn by now, so a silent world takes the same draw from the random
    // source.
    if (world.Config().audio == AudioBackend::Silent) return;
    bool open = OpenMixer();
    if (!open) {
        Log::Info(std::string("No sound device (") + SDL_GetError() +
                  "); sound goes to the silent dummy driver");
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        open = OpenMixer();
    }
    if (!open) {
        Log::Warning(std::string("Sound is off: ") + SDL_GetError());
        return;
    }
    _device = std::make_unique<Device>();
    Mix_Init(MIX_INIT_OGG);
    Mix_QuerySpec(&_device->frequency, &_device->format, &_device->channels);
    Mix_AllocateChannels(kChannels);
}

AudioSystem::~AudioSystem() {
    if (!_device) return;
    // Playback stops before the chunks are freed and the mixer closes after that. The sample
    // buffers go last, with _device.
    Mix_HaltChannel(-1);
    _device->HaltMusic();
    for (auto& [key, sound] : _device->sounds) Mix_FreeChunk(sound.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

size_t AudioSystem::MixedSoundBytes() const {
    return _device ? _device->soundBytes : 0;
}

std::string AudioSystem::DriverName() const {
    const char* name = _device ? SDL_GetCurrentAudioDriver() : nullptr;
    return name ? name : "";
}

double AudioSystem::Now() const {
    return _world.GetClock().unscaledTime;
}

// Steps a 32-bit generator that wraps on overflow and maps its top 24 bits to [-1, 1). A state of
// 0x80000000 gives 8388608, so unit is 0 and the factor 1.
float AudioSystem::Vary(float amount) {
    _variation = _variation * 1664525u + 1013904223u;
    const float unit = static_cast<float>(_variation >> 8) / 8388608.0f - 1;
    return 1 + amount * unit;
}

// Returns a voice with channel -1 when nothing starts. Sounds the cap gives up are stopped before
// a channel is sought, so theirs are free again; they are stopped even if the new sound is then
// refused.
AudioSystem::Voice AudioSystem::Start(const Sound& sound) {
    Voice voice;
    if (!_device || !sound.clip || !SoundSettings::EffectsOn()) return voice;
    // A pitch of 1.237 becomes 1.24; zero or less becomes 0.01, which keeps the division for the
    // end time finite.
    const float pitch = std::max(kPitchStep, std::round(sound.pitch / kPitchStep) * kPitchStep);
    Mix_Chunk* chunk = _device->Chunk(sound.clip, pitch);
    if (!chunk) return voice;
    const uint64_t serial = _device->nextSerial++;
    const double now = Now();
    const double end = sound.loop ? HUGE_VAL : now + sound.clip->Length() / pitch;
    VoiceCap::Admission admission = _cap.Admit(sound.clip.get(), serial, now, end);
    for (uint64_t stopped : admission.stop) {
        auto owner = std::find(_device->owners.begin(), _device->owners.end(), stopped);
        if (owner != _device->owners.end())
            Stop({static_cast<int>(owner - _device->owners.begin()), stopped});
    }
    if (!admission.play) return voice;
    int channel = Mix_PlayChannel(-1, chunk, sound.loop ? -1 : 0);
    // All channels busy: the sound is dropped, its source still keeps time.
    if (channel < 0 || channel >= kChannels) {
        _cap.Release(serial);
        return voice;
    }
    voice.channel = channel;
    voice.serial = serial;
    _device->owners[static_cast<size_t>(channel)] = voice.serial;
    Positional placed{voice, sound.position, std::clamp(sound.volume * admission.gain, 0.0f, 1.0f),
                      sound.nearDistance, sound.farDistance};
    // Needed for sounds without a position too, because a channel keeps the volume its previous
    // sound left.
    Place(placed);
    if (sound.position) _positional.push_back(placed);
    return voice;
}

// Splits the gains into a channel volume and a panning. With volume 1, left 0.5 and right 0.25,
// the channel gets 64 of 128 and the panning 255 and 128. When both sides are silent the panning
// is 255 each, which avoids dividing by zero.
void AudioSystem::Place(const Positional& p) {
    StereoGain gain;
    Transform* ears = _listener.Get();
    Transform* where = p.position.Get();
    if (ears && where)
        gain =
            StereoGain::At(ears->Position(), ears->Right(), where->Position(), p.nearDistance, p.farDistance);
    const float loudest = std::max(gain.left, gain.right);
    Mix_Volume(p.voice.channel, static_cast<int>(std::lround(p.volume * loudest * MIX_MAX_VOLUME)));
    // Panning is relative to the louder side, which the channel volume already carries.
    auto share = [&](float g) {
        return static_cast<Uint8>(std::lround(loudest > 0 ? 255 * g / loudest : 255));
    };
    Mix_SetPanning(p.voice.channel, share(gain.left), share(gain.right));
}

void AudioSystem::PlayMusic(const std::string& path) {
    if (path == _music) return;
    // Noted before loading, so a path that fails is not read and logged again until another path
    // or StopMusic replaces it.
    _music = path;
    if (!_device) return;
    // Must come before the read below, which overwrites the bytes the old music plays from.
    _device->HaltMusic();
    if (path.empty()) return;
    // Loops are a few hundred kilobytes; this keeps a wrong file from filling the memory.
    constexpr size_t kLargestMusic = 8u << 20;
    std::string error = ContentFolder::Read(path, kLargestMusic, _device->musicBytes);
    if (error.empty()) {
        SDL_RWops* bytes =
            SDL_RWFromConstMem(_device->musicBytes.data(), static_cast<int>(_device->musicBytes.size()));
        _device->music = bytes ? Mix_LoadMUS_RW(bytes, 1) : nullptr;
        if (!_device->music) error = path + ": " + Mix_GetError();
    }
    if (!_device->music) {
        Log::Warning("Music is not played: " + error);
        _device->musicBytes.clear();
        return;
    }
    Mix_VolumeMusic(static_cast<int>(std::lround(_musicVolume * MIX_MAX_VOLUME)));
    Mix_PlayMusic(_device->music, -1);
}

void AudioSystem::StopMusic(const std::string& path) {
    if (path != _music) return;
    _music.clear();
    if (_device) _device->HaltMusic();
}

// Fades by unscaled time, so the music still ducks while the game is paused. A frame of 0.016 s
// moves the volume by 0.04; going from 1 to 0.25 takes 0.3 s.
void AudioSystem::AfterUpdate() {
    const bool ducked = MusicDucking::Active() || _world.GetClock().timeScale == 0;
    const float target = SoundSettings::MusicOn() ? (ducked ? DuckedMusic : 1.0f) : 0.0f;
    const float step = _world.GetClock().unscaledDeltaTime / MusicFadeSeconds;
    _musicVolume =
        _musicVolume < target ? std::min(target, _musicVolume + step) : std::max(target, _musicVolume - step);
    if (!_device) return;
    if (_device->music) Mix_VolumeMusic(static_cast<int>(std::lround(_musicVolume * MIX_MAX_VOLUME)));
    // Ended sounds go before placing, since Place changes whatever is on the channel now. A sound
    // whose position is gone plays on as last placed.
    std::erase_if(_positional, [&](const Positional& p) {
        return _device->owners[static_cast<size_t>(p.voice.channel)] != p.voice.serial ||
               !Mix_Playing(p.voice.channel) || !p.position;
    });
    for (const Positional& p : _positional) Place(p);
}

void AudioSystem::PlayOneShot(const std::string& sound, float volume) {
    if (!_device || !SoundSettings::EffectsOn()) return;
    std::string error;
    AudioClipPtr clip = AudioAssets::Clip(sound, error);
    if (!clip) {
        if (std::find(_missing.begin(), _missing.end(), sound) != _missing.end()) return;
        _missing.push_back(sound);
        Log::Warning("Sound \"" + sound + "\" is not played: " + error);
        return;
    }
    Start({clip, volume});
}

int AudioSystem::PlayingVoices() {
    return _cap.Playing(Now());
}

// Does nothing for a voice that never started or was already stopped, since its channel is -1 or
// the owner is 0.
void AudioSystem::Stop(const Voice& voice) {
    if (!_device || voice.channel < 0) return;
    uint64_t& owner = _device->owners[static_cast<size_t>(voice.channel)];
    if (owner != voice.serial) return;  // the channel has gone to another sound since
    Mix_HaltChannel(voice.channel);
    _cap.Release(voice.serial);
    owner = 0;
}

}  // namespace Engine
