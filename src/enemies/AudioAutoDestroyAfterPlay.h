#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

// A sound object that leaves its carrier once it starts playing and removes itself when its clip has
// ended, so that the sound of an orb or a barrel plays to the end after they are gone.
class AudioAutoDestroyAfterPlay : public Engine::Component {
public:
    static void Describe(Engine::FieldBuilder<AudioAutoDestroyAfterPlay>& f);

    void Start() override;
    void Update() override;

    void InIt();
    void DestroyAfterPlay();

private:
    Engine::Ref<Engine::AudioSource> _audioSource;
    bool _isTriggered = false;
};
