#pragma once

#include "engine/core/FieldBuilder.h"

namespace Engine {

// Easing curves of tweens; OutQuad is the default.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    OutBounce
};

inline EnumNames DescribeEnum(Ease) {
    return {{"Linear", 0},   {"InQuad", 1},     {"OutQuad", 2},    {"InOutQuad", 3}, {"InCubic", 4},
            {"OutCubic", 5}, {"InOutCubic", 6}, {"InSine", 7},     {"OutSine", 8},   {"InOutSine", 9},
            {"InBack", 10},  {"OutBack", 11},   {"InOutBack", 12}, {"OutBounce", 13}};
}

// The eased share of the way at `t` in [0, 1]; 0 at 0 and 1 at 1 for every curve.
float EaseValue(Ease ease, float t);

}  // namespace Engine
