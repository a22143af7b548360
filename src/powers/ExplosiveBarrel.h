#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldBuilder.h"
#include "engine/render/ParticleSystem.h"

// A prop that any orb sets off: its blast hits every enemy in reach and sets off nearby barrels.
class ExplosiveBarrel final : public Engine::Component {
public:
    float radius = 2;
    Engine::Ref<Engine::AudioSource> explosionSound;
    Engine::Ref<Engine::ParticleSystem> explosionFx;
    bool exploded = false;

    static void Describe(Engine::FieldBuilder<ExplosiveBarrel>& f);

    void Explode();
};
