/*
 * Writes and deletes one named setting directly in the engine's storage.
 */
#include "src/game/StoredKey.h"

void StoredKey::Set(int32_t value) const {
    Engine::Storage::SetInt(_name, value);
}

void StoredKey::Clear() const {
    Engine::Storage::DeleteKey(_name);
}
