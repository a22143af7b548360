#pragma once

#include <cstdint>

#include "engine/storage/Storage.h"

namespace Engine {

// A value read from the stored settings, kept until the store changes: some settings are asked every
// frame, and the store is then read again only after a write, a delete or a store opened or closed.
class StoredRead {
public:
    template <class Read>
    int32_t Get(Read&& read) const {
        if (_readAt == Storage::Changes()) return _value;
        _value = read();
        // Taken after the read: a first read opens the store, which counts as a change.
        _readAt = Storage::Changes();
        return _value;
    }

private:
    mutable uint64_t _readAt = ~uint64_t{0};
    mutable int32_t _value = 0;
};

}  // namespace Engine
