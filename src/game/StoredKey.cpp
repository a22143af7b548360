#include "src/game/StoredKey.h"

int32_t StoredKey::Read() const {
    _read = Engine::Storage::GetInt(_name, _default);
    // Taken after the read: a first read opens the store, which counts as a change.
    _readAt = Engine::Storage::Changes();
    return _read;
}

void StoredKey::Set(int32_t value) const {
    Engine::Storage::SetInt(_name, value);
}

void StoredKey::Clear() const {
    Engine::Storage::DeleteKey(_name);
}
