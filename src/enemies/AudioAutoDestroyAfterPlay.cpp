/*
 * Waits for its audio source to start playing, then detaches the object and has it destroyed after
 * the clip's length.
 */
#include "src/enemies/AudioAutoDestroyAfterPlay.h"

#include "engine/core/World.h"

using namespace Engine;

void AudioAutoDestroyAfterPlay::Describe(FieldBuilder<AudioAutoDestroyAfterPlay>& f) {
    f.Field("_audioSource", &AudioAutoDestroyAfterPlay::_audioSource);
}

void AudioAutoDestroyAfterPlay::Start() {
    InIt();
}

void AudioAutoDestroyAfterPlay::Update() {
    if (_audioSource && _audioSource->IsPlaying() && !_isTriggered) {
        // Set first, so that the timed removal is requested once and not on each update while the
        // sound plays.
        _isTriggered = true;
        DestroyAfterPlay();
    }
}

void AudioAutoDestroyAfterPlay::InIt() {
    if (!_audioSource) _audioSource = GetComponent<AudioSource>();
}

void AudioAutoDestroyAfterPlay::DestroyAfterPlay() {
    GetTransform().SetParent(nullptr, true);
    InIt();
    const float length = _audioSource && _audioSource->clip ? _audioSource->clip->Length() : 0.0f;
    Destroy(&GetGameObject(), length);
}
