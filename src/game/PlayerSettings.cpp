#include "src/game/PlayerSettings.h"

#include <stdexcept>
#include <string>

#include "engine/audio/SoundSettings.h"
#include "engine/storage/Storage.h"

bool PlayerSettings::IsOn(Setting setting) {
    if (setting == Setting::SoundEffects) return Engine::SoundSettings::EffectsOn();
    // Asked every frame for every enemy; the stored value is looked up again only after a write.
    struct Seen {
        uint64_t changes = ~uint64_t{0};
        bool on = false;
    };
    const StoredKey& key = KeyOf(setting);  // throws for a setting out of range
    static Seen seen[static_cast<size_t>(Setting::ColourBlindCues) + 1];
    Seen& s = seen[static_cast<size_t>(setting)];
    if (s.changes != Engine::Storage::Changes()) {
        s.on = key.Get() == 1;
        s.changes = Engine::Storage::Changes();
    }
    return s.on;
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
    throw std::out_of_range("Setting " + std::to_string(static_cast<int>(setting)) + " is out of range");
}
