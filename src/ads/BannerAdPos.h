/*
 * Numbers the screen positions a banner can take and pairs their names with the same numbers.
 */
#pragma once

#include "engine/core/FieldBuilder.h"

// Same numbering as the network's banner positions.
enum class BannerAdPos : int32_t {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};

// The unnamed parameter only selects the overload by type. A new position has to be added to both
// lists with the same number.
inline Engine::EnumNames DescribeEnum(BannerAdPos) {
    return {{"Top", 0},        {"Bottom", 1},      {"TopLeft", 2}, {"TopRight", 3},
            {"BottomLeft", 4}, {"BottomRight", 5}, {"Center", 6}};
}
