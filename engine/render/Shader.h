#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Hash.h"

namespace Engine {

// Shader property names become stable integer ids, so that hot code looks them up once.
class Shader {
public:
    static constexpr int32_t PropertyToID(std::string_view name) { return Hash::StringToId(name); }

    // The properties the engine's shaders read.
    static constexpr int32_t BaseColor = Hash::StringToId("_BaseColor");
    static constexpr int32_t EmissionColor = Hash::StringToId("_EmissionColor");
    static constexpr int32_t MainTex = Hash::StringToId("_MainTex");
    static constexpr int32_t EmissionMap = Hash::StringToId("_EmissionMap");
    // Gradient sky: zenith, horizon and ground colours and how sharply the horizon band falls off.
    static constexpr int32_t TopColor = Hash::StringToId("_TopColor");
    static constexpr int32_t HorizonColor = Hash::StringToId("_HorizonColor");
    static constexpr int32_t BottomColor = Hash::StringToId("_BottomColor");
    static constexpr int32_t Exponent = Hash::StringToId("_Exponent");
};

}  // namespace Engine
