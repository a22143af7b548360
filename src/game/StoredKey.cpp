#include "src/game/StoredKey.h"

#include "engine/storage/Storage.h"

int32_t StoredKey::Get() const {
    return Engine::Storage::GetInt(_name, _default);
}

void StoredKey::Set(int32_t value) const {
    Engine::Storage::SetInt(_name, value);
}

void StoredKey::Clear() const {
    Engine::Storage::DeleteKey(_name);
}
