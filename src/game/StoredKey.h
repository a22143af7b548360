#pragma once

#include <cstdint>
#include <string_view>

#include "engine/storage/StoredRead.h"

// One named int32 of the stored settings with the default that every reader passes.
class StoredKey {
public:
    constexpr StoredKey(std::string_view name, int32_t defaultValue = 0)
        : _name(name), _default(defaultValue) {}

    std::string_view Name() const { return _name; }
    int32_t Default() const { return _default; }
    // Read every frame by the HUD and the hands: the store is asked again only after it changed.
    int32_t Get() const {
        return _read.Get([this] { return Engine::Storage::GetInt(_name, _default); });
    }
    void Set(int32_t value) const;
    // Back to absent: the next read gives the default.
    void Clear() const;

private:
    std::string_view _name;
    int32_t _default;
    Engine::StoredRead _read;
};
