#include "engine/animation/EulerRotation.h"

#include <bit>
#include <cstdint>

namespace Engine {

namespace {

const Vector3 Axes[3] = {Math::Right, Math::Up, Math::Forward};

// Math::AngleAxis about an axis of length 1, which normalizing leaves as it is.
Quaternion Turn(float degrees, int axis) {
    return glm::angleAxis(degrees * Math::Deg2Rad, Axes[axis]);
}

using Lanes = float __attribute__((vector_size(16)));
using LaneBits = int32_t __attribute__((vector_size(16)));

// glm's p * q four components at a time: per component the same products and sums in the same order
// (a - b is a + -b to the last bit), so the same bits at half the instructions. Lanes are x, y, z, w.
Quaternion Product(const Quaternion& p, const Quaternion& q) {
    const Lanes a = {p.x, p.y, p.z, p.w};
    const Lanes b = {q.x, q.y, q.z, q.w};
    const LaneBits negateW = {0, 0, 0, INT32_MIN};
    const Lanes first = __builtin_shufflevector(a, a, 3, 3, 3, 3) * b;
    const Lanes second =
        __builtin_shufflevector(a, a, 0, 1, 2, 0) * __builtin_shufflevector(b, b, 3, 3, 3, 0);
    const Lanes third = __builtin_shufflevector(a, a, 1, 2, 0, 1) * __builtin_shufflevector(b, b, 2, 0, 1, 1);
    const Lanes fourth =
        __builtin_shufflevector(a, a, 2, 0, 1, 2) * __builtin_shufflevector(b, b, 1, 2, 0, 2);
    const Lanes sum =
        first + (Lanes)((LaneBits)second ^ negateW) + (Lanes)((LaneBits)third ^ negateW) - fourth;
    Quaternion r;
    r.x = sum[0];
    r.y = sum[1];
    r.z = sum[2];
    r.w = sum[3];
    return r;
}

}  // namespace

EulerRotation::EulerRotation() {
    for (int i = 0; i < 3; ++i) _turns[i] = Turn(_degrees[i], i);
}

Quaternion EulerRotation::Of(const Vector3& degrees) {
    for (int i = 0; i < 3; ++i) {
        // By bits: -0 turns by another zero than 0.
        if (std::bit_cast<uint32_t>(degrees[i]) == std::bit_cast<uint32_t>(_degrees[i])) continue;
        _degrees[i] = degrees[i];
        _turns[i] = Turn(degrees[i], i);
    }
    // As Math::Euler multiplies them: y, then x, then z.
    return Product(Product(_turns[1], _turns[0]), _turns[2]);
}

}  // namespace Engine
