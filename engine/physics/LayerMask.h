#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/core/GameObject.h"

namespace Engine {

// A set of the 32 physics layers, one bit per layer.
struct LayerMask {
    uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(uint32_t bits) : value(bits) {}

    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && ((value >> layer) & 1u) != 0;
    }
    static constexpr LayerMask Of(std::initializer_list<int> layers) {
        uint32_t bits = 0;
        for (int layer : layers) {
            if (layer >= 0 && layer < 32) bits |= 1u << layer;
        }
        return LayerMask(bits);
    }
};

// Files write a mask as its number or as a list of layer numbers.
template <>
struct FieldTraits<LayerMask> {
    static std::string Read(const FieldNode& n, LayerMask& out, RefResolver&);
    static void Copy(LayerMask& d, const LayerMask& s, const CloneMap&) { d = s; }
};

}  // namespace Engine
