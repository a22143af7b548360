#pragma once

namespace LocalAds {

// A rectangle in screen pixels, origin at the top left, y down.
struct AdRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    bool Contains(float px, float py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
    bool operator==(const AdRect&) const = default;
};

}  // namespace LocalAds
