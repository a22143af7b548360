#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

// The enemy's death and hit sounds, for animation events of its clips to play.
class EnemySoundsManager : public Engine::Component {
public:
    Engine::Ref<Engine::AudioSource> deathSound;
    Engine::Ref<Engine::AudioSource> hitSound;

    static void Describe(Engine::FieldBuilder<EnemySoundsManager>& f);

    void PlayDeathSound();
    void PlayHitSound();
};
