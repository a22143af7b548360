#pragma once

#include <cstdint>

#include "engine/core/FieldBuilder.h"
#include "src/game/StoredKey.h"

// The player's choices on the settings screen, kept between runs beside the progress. The game reads
// them where it plays sounds, pulses the device and marks powers; the sound switch is handed to the
// engine's audio, which the game scene does again at every start.
class PlayerSettings {
public:
    enum class Setting : int32_t { SoundEffects = 0, Vibration = 1, ColourBlindCues = 2 };

    // 1 = on.
    static constexpr StoredKey SoundEffectsOn{"SoundEffectsOn", 1};
    static constexpr StoredKey VibrationOn{"VibrationOn", 1};
    static constexpr StoredKey ColourBlindCues{"ColourBlindCues", 0};

    static bool IsOn(Setting setting);
    // Stores the choice and applies it at once.
    static void Set(Setting setting, bool on);
    static void Toggle(Setting setting) { Set(setting, !IsOn(setting)); }
    // Hands the stored choices to the engine.
    static void Apply();

private:
    static const StoredKey& KeyOf(Setting setting);
};

inline Engine::EnumNames DescribeEnum(PlayerSettings::Setting) {
    return {{"SoundEffects", 0}, {"Vibration", 1}, {"ColourBlindCues", 2}};
}
