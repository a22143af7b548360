#include "engine/ui/Sprite.h"

#include "engine/ui/SpriteLibrary.h"

namespace Engine {

Sprite::Sprite(std::string name, PixelImage pixels, Vector4 border)
    : _name(std::move(name)), _pixels(std::move(pixels)), _border(border) {}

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
