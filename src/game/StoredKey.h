#pragma once

#include <cstdint>
#include <string_view>

#include "engine/storage/Storage.h"

// One named int32 of the stored settings with the default that every reader passes.
class StoredKey {
public:
    constexpr StoredKey(std::string_view name, int32_t defaultValue = 0)
        : _name(name), _default(defaultValue) {}

    std::string_view Name() const { return _name; }
    int32_t Default() const { return _default; }
    // Read every frame by the HUD and the hands: the store is asked again only after it changed.
    int32_t Get() const { return _readAt == Engine::Storage::Changes() ? _read : Read(); }
    void Set(int32_t value) const;
    // Back to absent: the next read gives the default.
    void Clear() const;

private:
    int32_t Read() const;

    std::string_view _name;
    int32_t _default;
    mutable uint64_t _readAt = ~uint64_t{0};
    mutable int32_t _read = 0;
};
