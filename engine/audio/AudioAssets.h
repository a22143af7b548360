#pragma once

#include <string>

#include "engine/audio/AudioClip.h"

namespace Engine {

// Clips by built-in sound name ("coin") or by the path of a recipe file under the content folder
// ("audio/door.json"), each synthesized once and shared.
class AudioAssets {
public:
    // Null with `error` set when there is no such sound or the file does not fit.
    static AudioClipPtr Clip(const std::string& nameOrPath, std::string& error);
};

}  // namespace Engine
