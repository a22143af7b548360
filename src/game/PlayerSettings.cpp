#include "src/game/PlayerSettings.h"

#include <stdexcept>
#include <string>

#include "engine/audio/SoundSettings.h"

namespace {

// Kept out of line: the settings are read every frame, and the message would weigh on every read.
[[noreturn]] [[gnu::noinline]] void OutOfRange(PlayerSettings::Setting setting) {
    throw std::out_of_range("Setting " + std::to_string(static_cast<int>(setting)) + " is out of range");
}

}  // namespace

bool PlayerSettings::IsOn(Setting setting) {
    if (setting == Setting::SoundEffects) return Engine::SoundSettings::EffectsOn();
    return KeyOf(setting).Get() == 1;  // throws for a setting out of range
}

void PlayerSettings::Set(Setting setting, bool on) {
    if (setting == Setting::SoundEffects) return Engine::SoundSettings::SetEffectsOn(on);
    KeyOf(setting).Set(on ? 1 : 0);
}

const StoredKey& PlayerSettings::KeyOf(Setting setting) {
    switch (setting) {
        case Setting::SoundEffects:
            break;  // kept by the engine's SoundSettings
        case Setting::Vibration:
            return VibrationOn;
        case Setting::ColourBlindCues:
            return ColourBlindCues;
    }
    OutOfRange(setting);
}
