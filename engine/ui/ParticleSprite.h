#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldBuilder.h"

namespace Engine {

// Gives the ParticleSystem beside it a picture for its particles: a sprite of the library by name
// ("flame_lick"), painted only in worlds that draw.
class ParticleSprite : public Component {
public:
    static void Describe(FieldBuilder<ParticleSprite>& f);

    std::string sprite;

    void Awake() override;
};

}  // namespace Engine
