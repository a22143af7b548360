#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/FieldBuilder.h"
#include "engine/core/Math.h"
#include "engine/ui/PixelImage.h"

namespace Engine {

class Texture;

// A picture for images: generated pixels and, for sliced drawing, the border widths in pixels
// (left, bottom, right, top) that keep their size while the middle stretches.
class Sprite {
public:
    using Painting = std::function<PixelImage()>;

    Sprite(std::string name, PixelImage pixels, Vector4 border = Vector4(0));
    // A picture of that size painted when its pixels are first asked for: a run that never draws
    // never pays for painting.
    Sprite(std::string name, int width, int height, Vector4 border, Painting paint);

    const std::string& Name() const { return _name; }
    const PixelImage& Pixels() const;
    Vector2 Size() const { return {static_cast<float>(_width), static_cast<float>(_height)}; }
    bool Painted() const { return !_paint; }
    Vector4 Border() const { return _border; }
    // The picture for drawing in the scene (straight alpha, made once): signs and symbols on quads,
    // whose transparent parts the scene's shader cuts out.
    std::shared_ptr<Texture> SceneTexture() const;

private:
    std::string _name;
    int _width;
    int _height;
    mutable PixelImage _pixels;
    mutable Painting _paint;
    Vector4 _border;
    mutable std::shared_ptr<Texture> _sceneTexture;
};

// Sprite fields are written in files by recipe name ("heart") or null.
template <>
struct FieldTraits<const Sprite*> {
    static std::string Read(const FieldNode& n, const Sprite*& out, RefResolver&);
    static void Copy(const Sprite*& d, const Sprite* const& s, const CloneMap&) { d = s; }
};

}  // namespace Engine
