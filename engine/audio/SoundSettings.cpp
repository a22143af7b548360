#include "engine/audio/SoundSettings.h"

#include "engine/storage/Storage.h"
#include "engine/storage/StoredRead.h"

namespace Engine {

namespace {

// Reading must not open a store of its own: sound plays in worlds that keep no settings.
bool Read(std::string_view key) {
    return !Storage::IsOpen() || Storage::GetInt(key, 1) != 0;
}

StoredRead effects;
StoredRead music;

}  // namespace

bool SoundSettings::EffectsOn() {
    return effects.Get([] { return Read(SoundSettings::EffectsKey); }) != 0;
}

void SoundSettings::SetEffectsOn(bool on) {
    Storage::SetInt(EffectsKey, on ? 1 : 0);
}

bool SoundSettings::MusicOn() {
    return music.Get([] { return Read(SoundSettings::MusicKey); }) != 0;
}

void SoundSettings::SetMusicOn(bool on) {
    Storage::SetInt(MusicKey, on ? 1 : 0);
}

}  // namespace Engine
