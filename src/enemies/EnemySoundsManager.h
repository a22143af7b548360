/*
 * Keeps one audio source for each kind of sound, so that a caller asks for the event and need not
 * check the source itself.
 */
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

// The enemy's hit, death and fall sounds.
class EnemySoundsManager : public Engine::Component {
public:
    Engine::Ref<Engine::AudioSource> deathSound;
    Engine::Ref<Engine::AudioSource> hitSound;
    Engine::Ref<Engine::AudioSource> fallSound;

    static void Describe(Engine::FieldBuilder<EnemySoundsManager>& f);

    void PlayDeathSound();
    void PlayHitSound();
    void PlayFallSound();
};
