/*
 * Holds a picture whose pixels are either given or painted on first request, and derives a scene
 * texture from them. SceneTexture goes through Pixels, so asking for the texture also triggers the
 * painting. Sprite fields in files are resolved by name through SpriteLibrary.
 */
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/SpriteLibrary.h"

namespace Engine {

Sprite::Sprite(std::string name, PixelImage pixels, Vector4 border)
    : _name(std::move(name)),
      _width(pixels.Width()),
      _height(pixels.Height()),
      _pixels(std::move(pixels)),
      _border(border) {}

Sprite::Sprite(std::string name, int width, int height, Vector4 border, Painting paint)
    : _name(std::move(name)), _width(width), _height(height), _paint(std::move(paint)), _border(border) {}

const PixelImage& Sprite::Pixels() const {
    if (_paint) {
        _pixels = _paint();
        // Dropping the callback keeps it from running twice, frees what it captured and makes
        // Painted() true.
        _paint = nullptr;
    }
    return _pixels;
}

std::shared_ptr<Texture> Sprite::SceneTexture() const {
    if (_sceneTexture) return _sceneTexture;
    const PixelImage& pixels = Pixels();
    std::vector<uint8_t> rgba(pixels.Data(),
                              pixels.Data() + static_cast<size_t>(pixels.Width()) * pixels.Height() * 4);
    // The interface keeps premultiplied pixels; the scene filters straight colours, so edges keep their hue.
    for (size_t i = 0; i < rgba.size(); i += 4) {
        // Undoes the premultiplication with rounding: 64 at alpha 128 gives (64 * 255 + 64) / 128
        // = 128. Alpha 0 is skipped, as it would be the divisor.
        const unsigned a = rgba[i + 3];
        for (size_t c = 0; c < 3 && a > 0; ++c)
            rgba[i + c] = static_cast<uint8_t>(std::min(255u, (rgba[i + c] * 255u + a / 2) / a));
    }
    _sceneTexture = std::make_shared<Texture>(pixels.Width(), pixels.Height(), std::move(rgba));
    _sceneTexture->name = _name;
    _sceneTexture->wrapMode = TextureWrapMode::Clamp;
    return _sceneTexture;
}

std::string FieldTraits<const Sprite*>::Read(const FieldNode& n, const Sprite*& out, RefResolver&) {
    if (n.IsNull()) {
        out = nullptr;
        return {};
    }
    if (!n.IsString()) return "expected a sprite name";
    std::string error;
    out = SpriteLibrary::Load(n.String(), error);
    return error;
}

}  // namespace Engine
