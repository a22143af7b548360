#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldBuilder.h"

namespace Engine {

// Plays a music loop (an OGG file under the content folder, "audio/forest.ogg") while it is enabled;
// the one enabled last is heard.
class MusicPlayer : public Component {
public:
    std::string music;

    static void Describe(FieldBuilder<MusicPlayer>& f) { f.Field("music", &MusicPlayer::music); }

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
