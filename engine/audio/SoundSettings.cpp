#include "engine/audio/SoundSettings.h"

#include <cstdint>

#include "engine/storage/Storage.h"

namespace Engine {

namespace {

// One choice as last read. The music asks every frame: the store is read again only after it changed.
class Choice {
public:
    explicit constexpr Choice(std::string_view key) : _key(key) {}

    bool On() {
        if (_readAt == Storage::Changes()) return _on;
        // Reading must not open a store of its own: sound plays in worlds that keep no settings.
        _on = !Storage::IsOpen() || Storage::GetInt(_key, 1) != 0;
        _readAt = Storage::Changes();
        return _on;
    }

private:
    std::string_view _key;
    uint64_t _readAt = ~uint64_t{0};
    bool _on = true;
};

Choice effects{SoundSettings::EffectsKey};
Choice music{SoundSettings::MusicKey};

}  // namespace

bool SoundSettings::EffectsOn() {
    return effects.On();
}

void SoundSettings::SetEffectsOn(bool on) {
    Storage::SetInt(EffectsKey, on ? 1 : 0);
}

bool SoundSettings::MusicOn() {
    return music.On();
}

void SoundSettings::SetMusicOn(bool on) {
    Storage::SetInt(MusicKey, on ? 1 : 0);
}

}  // namespace Engine
