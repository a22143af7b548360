#pragma once

namespace LocalAds {

// Banner size in density-independent points.
struct AdSize {
    int Width = 320;
    int Height = 50;

    static AdSize Banner() { return {320, 50}; }
};

}  // namespace LocalAds
