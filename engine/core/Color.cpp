/*
 * Blends colours and parses hex text into channels from 0 to 1.
 */
#include "engine/core/Color.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace Engine {

Color Color::Lerp(const Color& x, const Color& y, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

bool Color::FromHex(const char* text, Color& out) {
    if (!text || text[0] != '#') return false;
    size_t n = std::strlen(text + 1);
    if (n != 6 && n != 8) return false;
    // Alpha starts at 1, so the six-digit form is opaque.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < n / 2; ++i) {
        char pair[3] = {text[1 + 2 * i], text[2 + 2 * i], 0};
        // Checked first because strtol would also accept a sign or a space.
        if (!std::isxdigit(static_cast<unsigned char>(pair[0])) ||
            !std::isxdigit(static_cast<unsigned char>(pair[1]))) {
            return false;
        }
        long v = std::strtol(pair, nullptr, 16);
        // "#ff8000" gives 1, about 0.502 and 0.
        c[i] = static_cast<float>(v) / 255.0f;
    }
    // Written only after every pair parsed, so a failure leaves `out` untouched.
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

}  // namespace Engine
