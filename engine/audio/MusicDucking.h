#pragma once

#include <string>

namespace Engine {

// Reasons for the music to play softly, such as a full-screen advertisement; the music is also ducked
// while the game is paused (time stands still). Holding a reason twice counts once.
class MusicDucking {
public:
    static void Hold(const std::string& reason);
    static void Release(const std::string& reason);
    static bool Active();
};

}  // namespace Engine
