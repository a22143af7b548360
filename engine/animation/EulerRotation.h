#pragma once

#include "engine/core/Math.h"

namespace Engine {

// Math::Euler that keeps its turn about each axis: a key that moves one angle (as most swings do)
// works out that turn alone, and the product comes out the same to the last bit.
class EulerRotation {
public:
    EulerRotation();
    Quaternion Of(const Vector3& degrees);

private:
    // By axis as in Vector3: about Right, Up and Forward.
    Vector3 _degrees{0};
    Quaternion _turns[3];
};

}  // namespace Engine
