/*
 * Times a sound by the audio system's clock instead of asking the voice whether it has ended. Play
 * sets aside the clip, loop flag and varied pitch, so later changes to the public fields do not
 * disturb the timing.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Engine {

namespace {
// A sound whose time is up within this is over; frame times are float sums.
constexpr double kTolerance = 1e-5;
// Keeps time moving forward: at a pitch of 0 or below, a sound would not reach its end.
constexpr float kLowestPitch = 0.01f;
}  // namespace

void AudioSource::Awake() {
    _system = &GetGameObject().GetWorld().GetSystem<AudioSystem>();
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Play() {
    Stop();
    if (!clip || !_system) return;
    _playing = clip;
    _looping = loop;
    _playPitch = std::max(pitch * (pitchVariation > 0 ? _system->Vary(pitchVariation) : 1), kLowestPitch);
    _startedAt = _system->Now();
    AudioSystem::Sound sound{clip, volume * (volumeVariation > 0 ? _system->Vary(volumeVariation) : 1),
                             _playPitch, loop};
    if (spatial) {
        sound.position = &GetTransform();
        sound.nearDistance = nearDistance;
        sound.farDistance = farDistance;
    }
    _voice = _system->Start(sound);
}

void AudioSource::Stop() {
    // _playing is set only after _system was found, so this guard also covers a Stop before Awake.
    if (!_playing) return;
    _system->Stop(_voice);
    _voice = {};
    _playing.reset();
}

// Seconds of clip, not of clock: at pitch 2, a one-second clip is over after half a second.
double AudioSource::Elapsed() const {
    return (_system->Now() - _startedAt) * _playPitch;
}

bool AudioSource::IsPlaying() const {
    if (!_playing) return false;
    return _looping || Elapsed() + kTolerance < _playing->Length();
}

float AudioSource::Time() const {
    if (!_playing) return 0;
    double length = _playing->Length();
    double elapsed = Elapsed();
    // The length check keeps fmod from dividing by zero, which would give NaN.
    if (_looping && length > 0) return static_cast<float>(std::fmod(elapsed, length));
    return static_cast<float>(std::min(elapsed, length));
}

}  // namespace Engine
