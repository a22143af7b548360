#pragma once

#include <cstddef>
#include <cstdint>

namespace Engine {

// A 64-bit hash of 32-bit words and bytes, the same on every platform: it keys a bake by its exact input
// and checks that a bake file came through whole.
class BakeHash {
public:
    explicit BakeHash(uint64_t seed = 0) : _state(seed ^ Prime5) {}

    void Word(uint32_t word) {
        _state ^= word * Prime1;
        _state = Rotate(_state, 23) * Prime2 + Prime3;
        ++_words;
    }
    void Bytes(const unsigned char* bytes, size_t count) {
        size_t i = 0;
        for (; i + 4 <= count; i += 4) {
            Word(static_cast<uint32_t>(bytes[i]) | static_cast<uint32_t>(bytes[i + 1]) << 8 |
                 static_cast<uint32_t>(bytes[i + 2]) << 16 | static_cast<uint32_t>(bytes[i + 3]) << 24);
        }
        // The tail with its length, so that trailing zero bytes still count.
        uint32_t tail = static_cast<uint32_t>(count - i) << 24;
        for (size_t shift = 0; i < count; ++i, shift += 8) tail |= static_cast<uint32_t>(bytes[i]) << shift;
        Word(tail);
    }
    // The words taken so far, in bytes.
    uint64_t Size() const { return _words * 4; }
    uint64_t Value() const {
        uint64_t h = _state ^ Size();
        h ^= h >> 33;
        h *= Prime2;
        h ^= h >> 29;
        h *= Prime3;
        h ^= h >> 32;
        return h;
    }

private:
    static constexpr uint64_t Prime1 = 0x9E3779B185EBCA87ULL;
    static constexpr uint64_t Prime2 = 0xC2B2AE3D27D4EB4FULL;
    static constexpr uint64_t Prime3 = 0x165667B19E3779F9ULL;
    static constexpr uint64_t Prime5 = 0x27D4EB2F165667C5ULL;
    static uint64_t Rotate(uint64_t x, int bits) { return (x << bits) | (x >> (64 - bits)); }

    uint64_t _state;
    uint64_t _words = 0;
};

}  // namespace Engine
