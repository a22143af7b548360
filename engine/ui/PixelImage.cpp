/*
 * Makes images that start fully transparent, reads pixels back as straight colours and renews ids
 * after changes.
 */
#include "engine/ui/PixelImage.h"

#include <atomic>

namespace Engine {

namespace {
uint64_t NextId() {
    // One atomic counter serves all images, so new ids differ even across threads.
    static std::atomic<uint64_t> next{1};
    return next++;
}
}  // namespace

PixelImage::PixelImage(int width, int height)
    : _width(width), _height(height), _pixels(static_cast<size_t>(width) * height * 4, 0), _id(NextId()) {}

Color PixelImage::ColorAt(int x, int y) const {
    const uint8_t* p = Pixel(x, y);
    float a = p[3] / 255.0f;
    if (a <= 0) return Color::Clear();
    return {p[0] / 255.0f / a, p[1] / 255.0f / a, p[2] / 255.0f / a, a};
}

void PixelImage::MarkChanged() {
    _id = NextId();
}

}  // namespace Engine
