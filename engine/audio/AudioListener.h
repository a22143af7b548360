#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldBuilder.h"

namespace Engine {

// The ears of positional sound, usually on the main camera. The last one enabled hears.
class AudioListener : public Component {
public:
    static void Describe(FieldBuilder<AudioListener>&) {}

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
