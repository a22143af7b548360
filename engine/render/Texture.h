#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/FieldBuilder.h"

namespace Engine {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Repeat, Clamp };

// RGBA8 pixels made from a recipe (solid, gradient, noise, checker); the GPU copy is made when first drawn.
class Texture {
public:
    Texture(int width, int height, std::vector<uint8_t> rgba);
    // Pixels made when asked for or uploaded, and not kept once uploaded: a run that never draws never
    // pays for them, and one that draws keeps them in GL alone.
    Texture(int width, int height, std::function<std::vector<uint8_t>()> paint);
    // Each texture owns its GL texture.
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    static std::shared_ptr<Texture> Solid(const Color& color);
    // Colours spread evenly from the bottom up (or from left to right when not vertical).
    static std::shared_ptr<Texture> Gradient(const std::vector<Color>& colors, int width, int height,
                                             bool vertical);
    // Tileable value noise blended between two colours; `scale` is the number of cells across.
    static std::shared_ptr<Texture> Noise(const Color& a, const Color& b, int size, int scale, uint32_t seed);
    static std::shared_ptr<Texture> Checker(const Color& a, const Color& b, int size, int cells);
    // {"recipe": "solid" | "gradient" | "noise" | "checker", "colors": [...], "size": n or [w, h], ...}.
    static std::shared_ptr<Texture> FromRecipe(const FieldNode& node, RefResolver& refs, std::string& error);

    int Width() const { return _width; }
    int Height() const { return _height; }
    // Good until the texture is next uploaded.
    const std::vector<uint8_t>& Pixels() const;

    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    // Scene colours are sRGB and lit in linear space; the interface's pictures are drawn as they are.
    bool srgb = true;

    // The GL texture for the current context, uploaded on first use.
    unsigned GpuHandle() const;
    // Samples this texture from the unit in the shaders that follow.
    void Bind(unsigned unit = 0) const;
    // Uploads now and drops the pixels kept for a later context, for an owner that makes its textures
    // again in a new context (the interface keeps its pictures and a renderer per context).
    void ReleasePixels();

private:
    int _width;
    int _height;
    mutable std::vector<uint8_t> _rgba;
    mutable std::function<std::vector<uint8_t>()> _paint;
    mutable unsigned _gpu = 0;
    mutable uint64_t _gpuSerial = 0;
    mutable int64_t _gpuBytes = 0;
};

// Textures in files: a recipe object, or the path of a recipe file under the content folder.
template <>
struct FieldTraits<std::shared_ptr<Texture>> {
    static std::string Read(const FieldNode& n, std::shared_ptr<Texture>& out, RefResolver& refs);
    static void Copy(std::shared_ptr<Texture>& d, const std::shared_ptr<Texture>& s, const CloneMap&) {
        d = s;
    }
};

}  // namespace Engine
