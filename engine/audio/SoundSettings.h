#pragma once

#include <string_view>

namespace Engine {

// The player's sound choices, kept with the stored settings: "SoundEffectsOn" and "MusicOn", 1 on (the
// default) and 0 off. Before the game has opened its settings both read as on.
class SoundSettings {
public:
    static constexpr std::string_view EffectsKey = "SoundEffectsOn";
    static constexpr std::string_view MusicKey = "MusicOn";

    static bool EffectsOn();
    static void SetEffectsOn(bool on);
    static bool MusicOn();
    static void SetMusicOn(bool on);
};

}  // namespace Engine
