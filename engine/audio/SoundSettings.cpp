#include "engine/audio/SoundSettings.h"

#include "engine/storage/Storage.h"

namespace Engine {

namespace {

bool Read(std::string_view key) {
    // Reading must not open a store of its own: sound plays in worlds that keep no settings.
    return !Storage::IsOpen() || Storage::GetInt(key, 1) != 0;
}

}  // namespace

bool SoundSettings::EffectsOn() {
    return Read(EffectsKey);
}

void SoundSettings::SetEffectsOn(bool on) {
    Storage::SetInt(EffectsKey, on ? 1 : 0);
}

bool SoundSettings::MusicOn() {
    return Read(MusicKey);
}

void SoundSettings::SetMusicOn(bool on) {
    Storage::SetInt(MusicKey, on ? 1 : 0);
}

}  // namespace Engine
