#pragma once

#include <string>

#include "engine/audio/AudioClip.h"

namespace Engine {

// Clips by sound name ("coin", the recipe file "sounds/coin.json") or by the path of a recipe file
// under the content folder ("audio/door.json"), each synthesized once per world and shared.
class AudioAssets {
public:
    // Null with `error` set when the recipe file cannot be read or does not fit.
    static AudioClipPtr Clip(const std::string& nameOrPath, std::string& error);
};

}  // namespace Engine
