#pragma once

#include <cstdint>
#include <string_view>

namespace Engine {

// Stable string ids (FNV-1a), the same on every run and platform; animation parameters use them.
class Hash {
public:
    static constexpr int32_t StringToId(std::string_view text) {
        uint32_t h = 2166136261u;
        for (char c : text) {
            h ^= static_cast<uint8_t>(c);
            h *= 16777619u;
        }
        return static_cast<int32_t>(h);
    }
};

}  // namespace Engine
