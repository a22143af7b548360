#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"

namespace Engine {

// Plays a clip from its object. Playing ends after the clip's length (divided by the pitch) of
// unscaled game time, whether or not a device is open.
class AudioSource : public Component {
public:
    AudioClipPtr clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    // Plays whenever the source is enabled.
    bool playOnAwake = true;
    // Each play varies pitch and volume by up to these shares, so that repeats do not sound mechanical.
    float pitchVariation = 0;
    float volumeVariation = 0;
    // Pans and fades with the distance from the listener: full within `nearDistance`, silent from
    // `farDistance` (metres).
    bool spatial = false;
    float nearDistance = 2;
    float farDistance = 40;

    static void Describe(FieldBuilder<AudioSource>& f) {
        f.Field("clip", &AudioSource::clip)
            .Field("volume", &AudioSource::volume)
            .Field("pitch", &AudioSource::pitch)
            .Field("loop", &AudioSource::loop)
            .Field("playOnAwake", &AudioSource::playOnAwake)
            .Field("pitchVariation", &AudioSource::pitchVariation)
            .Field("volumeVariation", &AudioSource::volumeVariation)
            .Field("spatial", &AudioSource::spatial)
            .Field("nearDistance", &AudioSource::nearDistance)
            .Field("farDistance", &AudioSource::farDistance);
    }

    // Starts the clip from its beginning, stopping what this source played before.
    void Play();
    void Stop();
    bool IsPlaying() const;
    // Seconds into the clip.
    float Time() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    double Elapsed() const;

    AudioSystem* _system = nullptr;
    AudioClipPtr _playing;
    bool _looping = false;
    float _playPitch = 1;
    double _startedAt = 0;
    AudioSystem::Voice _voice;
};

}  // namespace Engine
