#pragma once

#include <cstdint>

#include "engine/core/FieldBuilder.h"
#include "src/game/StoredKey.h"

// The player's choices on the settings screen, kept between runs beside the progress. The game reads
// them where it pulses the device and marks powers; the sound switch is the engine's own
// (Engine::SoundSettings), which its audio reads too.
class PlayerSettings {
public:
    enum class Setting : int32_t { SoundEffects = 0, Vibration = 1, ColourBlindCues = 2 };

    // 1 = on.
    static constexpr StoredKey VibrationOn{"VibrationOn", 1};
    static constexpr StoredKey ColourBlindCues{"ColourBlindCues", 0};

    static bool IsOn(Setting setting);
    // Stores the choice; every reader takes it from the next time it looks.
    static void Set(Setting setting, bool on);
    static void Toggle(Setting setting) { Set(setting, !IsOn(setting)); }

private:
    static const StoredKey& KeyOf(Setting setting);
};

inline Engine::EnumNames DescribeEnum(PlayerSettings::Setting) {
    return {{"SoundEffects", 0}, {"Vibration", 1}, {"ColourBlindCues", 2}};
}
