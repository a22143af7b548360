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
    // The sky's sun: disc radius and glow; its colour and place (azimuth from +z towards +x and
    // elevation, in degrees) follow the main light unless set.
    static constexpr int32_t SunSize = Hash::StringToId("_SunSize");
    static constexpr int32_t SunGlow = Hash::StringToId("_SunGlow");
    static constexpr int32_t SunColor = Hash::StringToId("_SunColor");
    static constexpr int32_t SunAzimuth = Hash::StringToId("_SunAzimuth");
    static constexpr int32_t SunElevation = Hash::StringToId("_SunElevation");
    // The sky's clouds: how much of it they cover (0 none), their size, drift and colours.
    static constexpr int32_t CloudCover = Hash::StringToId("_CloudCover");
    static constexpr int32_t CloudScale = Hash::StringToId("_CloudScale");
    static constexpr int32_t CloudSpeed = Hash::StringToId("_CloudSpeed");
    static constexpr int32_t CloudColor = Hash::StringToId("_CloudColor");
    static constexpr int32_t CloudShade = Hash::StringToId("_CloudShade");
};

}  // namespace Engine
