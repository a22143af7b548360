#pragma once

#include <utility>
#include <vector>

namespace LocalAds {

// Standard banner positions.
enum class AdPosition {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};

// Names for scene files (the engine finds this by argument-dependent lookup).
inline std::vector<std::pair<const char*, int>> DescribeEnum(AdPosition) {
    return {{"Top", 0},        {"Bottom", 1},      {"TopLeft", 2}, {"TopRight", 3},
            {"BottomLeft", 4}, {"BottomRight", 5}, {"Center", 6}};
}

}  // namespace LocalAds
