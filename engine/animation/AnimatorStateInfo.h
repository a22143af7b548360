#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Hash.h"

namespace Engine {

// What an animator layer is playing.
struct AnimatorStateInfo {
    int32_t shortNameHash = 0;
    float normalizedTime = 0;  // whole loops plus the fraction of the current one
    float length = 0;          // seconds of the state's clip
    float speed = 1;
    bool loop = false;

    bool IsName(std::string_view name) const { return Hash::StringToId(name) == shortNameHash; }
};

}  // namespace Engine
