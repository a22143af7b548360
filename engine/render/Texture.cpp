/*
 * Makes textures from raw bytes or from small painting recipes, and uploads them to GL when first
 * needed. Recipe factories store only a paint function; Pixels() runs it on demand, GpuHandle()
 * uploads the result and then drops the bytes, since they can be painted again. The GL name is
 * remembered with the serial of the context it was made in, so a new context leads to a new
 * upload. FromRecipe turns a JSON description into one of the factory calls, and the field reader
 * chooses between that and the file cache.
 */
#include "engine/render/Texture.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/render/GpuMemory.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/internal/RenderAssets.h"

namespace Engine {

namespace {

uint8_t ToByte(float v) {
    // Rounds to the nearest step rather than down: 0.5 gives 127.5, stored as 128.
    return static_cast<uint8_t>(std::lround(Math::Clamp01(v) * 255.0f));
}

void PutPixel(std::vector<uint8_t>& rgba, size_t index, const Color& c) {
    rgba[index * 4 + 0] = ToByte(c.r);
    rgba[index * 4 + 1] = ToByte(c.g);
    rgba[index * 4 + 2] = ToByte(c.b);
    rgba[index * 4 + 3] = ToByte(c.a);
}

// Hashes a grid point to a repeatable value from 0 to 1. Coordinates wrap at the period, negative
// ones included: with period 4, x = -1 becomes (-1 + 4) % 4 = 3. The unsigned arithmetic is meant
// to wrap.
float Lattice(int x, int y, int period, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>((x % period + period) % period) * 374761393u +
                 static_cast<uint32_t>((y % period + period) % period) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

// Blends the four surrounding grid values with smoothed weights, so no creases show at cell
// borders. With period 4, x = 3.25 mixes points 3 and 4, and 4 wraps to 0, which makes the pattern
// tile.
float SmoothNoise(float x, float y, int period, uint32_t seed) {
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    fx = Math::SmoothStep01(fx);
    fy = Math::SmoothStep01(fy);
    float a = Lattice(x0, y0, period, seed), b = Lattice(x0 + 1, y0, period, seed);
    float c = Lattice(x0, y0 + 1, period, seed), d = Lattice(x0 + 1, y0 + 1, period, seed);
    return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

std::string ReadColors(const FieldNode& node, RefResolver& refs, std::vector<Color>& colors) {
    // A single "color" wins when both keys are present.
    if (node.Has("color")) {
        colors.resize(1);
        return ReadField(node.Member("color"), colors[0], refs);
    }
    if (!node.Has("colors")) return "needs \"color\" or \"colors\"";
    std::string error = ReadField(node.Member("colors"), colors, refs);
    // Later code reads colors[0] without checking, so an empty list has to stop here.
    if (error.empty() && colors.empty()) error = "\"colors\" is empty";
    return error;
}

}  // namespace

Texture::Texture(int width, int height, std::vector<uint8_t> rgba)
    : _width(width), _height(height), _rgba(std::move(rgba)) {
    // Forces exactly four bytes per pixel: short input is padded with zeros and long input cut, so
    // the upload never reads past the end.
    _rgba.resize(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4);
}

Texture::Texture(int width, int height, std::function<std::vector<uint8_t>()> paint)
    : _width(width), _height(height), _paint(std::move(paint)) {}

const std::vector<uint8_t>& Texture::Pixels() const {
    // Empty bytes mean not painted yet, or dropped after an upload; either way the recipe runs
    // again.
    if (_paint && _rgba.empty()) {
        _rgba = _paint();
        _rgba.resize(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4);
    }
    return _rgba;
}

std::shared_ptr<Texture> Texture::Solid(const Color& color) {
    std::vector<uint8_t> px(4);
    PutPixel(px, 0, color);
    return std::make_shared<Texture>(1, 1, std::move(px));
}

std::shared_ptr<Texture> Texture::Gradient(const std::vector<Color>& colors, int width, int height,
                                           bool vertical) {
    width = std::max(1, width);
    height = std::max(1, height);
    // The lambda captures by value because it runs later, possibly more than once, after the
    // arguments are gone. The colour list must not be empty.
    return std::make_shared<Texture>(width, height, [colors, width, height, vertical] {
        std::vector<uint8_t> px(static_cast<size_t>(width * height) * 4);
        int steps = vertical ? height : width;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                float t =
                    steps > 1 ? static_cast<float>(vertical ? y : x) / static_cast<float>(steps - 1) : 0.0f;
                // Spreads the colours evenly from first to last pixel. With 3 colours over 5
                // pixels, pixel 1 has t = 0.25 and pos = 0.5, halfway between colours 0 and 1;
                // pixel 4 has pos = 2, where clamping j keeps the index inside the list.
                float pos = t * static_cast<float>(colors.size() - 1);
                size_t i = std::min(static_cast<size_t>(pos), colors.size() - 1);
                size_t j = std::min(i + 1, colors.size() - 1);
                PutPixel(px, static_cast<size_t>(y * width + x),
                         Color::Lerp(colors[i], colors[j], pos - static_cast<float>(i)));
            }
        }
        return px;
    });
}

std::shared_ptr<Texture> Texture::Noise(const Color& a, const Color& b, int size, int scale, uint32_t seed) {
    size = std::max(1, size);
    scale = std::max(1, scale);
    return std::make_shared<Texture>(size, size, [a, b, size, scale, seed] {
        std::vector<uint8_t> px(static_cast<size_t>(size * size) * 4);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                float v = 0, weight = 0, amplitude = 1;
                // Adds four octaves, each with twice the detail and half the strength. The weights
                // sum to 1.875, and dividing by that sum brings the result back to 0 to 1.
                for (int octave = 0, period = scale; octave < 4; ++octave, period *= 2, amplitude *= 0.5f) {
                    // Maps the image width onto exactly one period, so opposite edges match: with
                    // size 64 and period 4, x = 16 lands on grid point 1 and x = 64 would land on
                    // 4, which wraps to 0.
                    float k = static_cast<float>(period) / static_cast<float>(size);
                    v += SmoothNoise(static_cast<float>(x) * k, static_cast<float>(y) * k, period,
                                     seed + static_cast<uint32_t>(octave)) *
                         amplitude;
                    weight += amplitude;
                }
                PutPixel(px, static_cast<size_t>(y * size + x), Color::Lerp(a, b, v / weight));
            }
        }
        return px;
    });
}

std::shared_ptr<Texture> Texture::Checker(const Color& a, const Color& b, int size, int cells) {
    size = std::max(1, size);
    // No more cells than pixels, so that no cell is narrower than one pixel.
    cells = std::clamp(cells, 1, size);
    auto texture = std::make_shared<Texture>(size, size, [a, b, size, cells] {
        std::vector<uint8_t> px(static_cast<size_t>(size * size) * 4);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // Integer division copes with sizes that do not divide evenly: 10 pixels in 3
                // cells give widths of 4, 3 and 3.
                bool odd = ((x * cells / size) + (y * cells / size)) % 2 == 1;
                PutPixel(px, static_cast<size_t>(y * size + x), odd ? b : a);
            }
        }
        return px;
    });
    // Point sampling keeps the cell edges hard, and GpuHandle() then skips the mipmaps.
    texture->filterMode = FilterMode::Point;
    return texture;
}

std::shared_ptr<Texture> Texture::FromRecipe(const FieldNode& node, RefResolver& refs, std::string& error) {
    if (!node.IsObject() || !node.Has("recipe") || !node.Member("recipe").IsString()) {
        error = "a texture needs a \"recipe\"";
        return nullptr;
    }
    std::string recipe = node.Member("recipe").String();
    std::vector<Color> colors;
    error = ReadColors(node, refs, colors);
    if (!error.empty()) return nullptr;
    int width = 64, height = 64;
    if (node.Has("size")) {
        FieldNode size = node.Member("size");
        if (size.IsInteger()) {
            width = height = static_cast<int>(size.Integer());
        } else if (size.IsArray() && size.Size() == 2 && size.At(0).IsInteger() && size.At(1).IsInteger()) {
            width = static_cast<int>(size.At(0).Integer());
            height = static_cast<int>(size.At(1).Integer());
        } else {
            error = "\"size\" must be a whole number or [width, height]";
            return nullptr;
        }
        // The upper limit also keeps width * height within an int in the painters: 4096 * 4096 is
        // 16,777,216.
        if (width < 1 || height < 1 || width > 4096 || height > 4096) {
            error = "\"size\" must be from 1 to 4096";
            return nullptr;
        }
    }
    // A missing or non-integer option quietly takes the fallback instead of failing the recipe.
    auto number = [&](const char* key, int fallback) {
        return node.Has(key) && node.Member(key).IsInteger() ? static_cast<int>(node.Member(key).Integer())
                                                             : fallback;
    };
    // With one colour, noise and checker blend it with itself and come out uniform.
    Color second = colors.size() > 1 ? colors[1] : colors[0];
    std::shared_ptr<Texture> texture;
    if (recipe == "solid") {
        texture = Solid(colors[0]);
    } else if (recipe == "gradient") {
        // Gradients run vertically by default; a "vertical" that is not a boolean counts as false.
        bool vertical =
            !node.Has("vertical") || (node.Member("vertical").IsBool() && node.Member("vertical").Bool());
        texture = Gradient(colors, width, height, vertical);
    } else if (recipe == "noise") {
        // Noise and checker are square and use only the width: a size of [128, 64] gives 128 by
        // 128.
        texture =
            Noise(colors[0], second, width, number("scale", 4), static_cast<uint32_t>(number("seed", 1)));
    } else if (recipe == "checker") {
        texture = Checker(colors[0], second, width, number("cells", 8));
    } else {
        error = "unknown texture recipe '" + recipe + "' (solid, gradient, noise, checker)";
        return nullptr;
    }
    if (node.Has("filter") && node.Member("filter").IsString()) {
        // Any string other than "point" means bilinear. Without the key the factory's own mode
        // stands, which is Point for a checker.
        texture->filterMode =
            node.Member("filter").String() == "point" ? FilterMode::Point : FilterMode::Bilinear;
    }
    return texture;
}

Texture::~Texture() {
    GpuMemory::Add(GpuMemory::Kind::Texture, -_gpuBytes);
    // A copy made in a context that is gone went with it.
    if (_gpu && GraphicsDevice::IsOpen() && _gpuSerial == GraphicsDevice::ContextSerial()) {
        glDeleteTextures(1, &_gpu);
    }
}

// Uploads on the first call in each context and returns the stored name afterwards. The srgb,
// filter and wrap settings are read only during an upload, so set them before first use. An upload
// leaves the texture bound on the active unit.
unsigned Texture::GpuHandle() const {
    if (_gpu && _gpuSerial == GraphicsDevice::ContextSerial()) return _gpu;
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8, _width, _height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, Pixels().data());
    // A recipe paints again for another context; until then the GL copy is the only one.
    if (_paint) std::vector<uint8_t>().swap(_rgba);
    bool point = filterMode == FilterMode::Point;
    if (!point) glGenerateMipmap(GL_TEXTURE_2D);
    // A full chain of mipmaps adds a third.
    GpuMemory::Add(GpuMemory::Kind::Texture, -_gpuBytes);
    // Multiplies before dividing to stay in whole numbers: 256 by 256 is 262144 bytes with point
    // filtering and 349525 with mipmaps.
    _gpuBytes = int64_t{_width} * _height * 4 * (point ? 3 : 4) / 3;
    GpuMemory::Add(GpuMemory::Kind::Texture, _gpuBytes);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    GLint wrap = wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    _gpu = id;
    _gpuSerial = GraphicsDevice::ContextSerial();
    return _gpu;
}

void Texture::ReleasePixels() {
    // The upload must come before the bytes are dropped, because a texture built from raw bytes
    // has no recipe to paint them again.
    GpuHandle();
    std::vector<uint8_t>().swap(_rgba);
}

void Texture::Bind(unsigned unit) const {
    // The unit is chosen first, since GpuHandle() may itself bind the texture while uploading.
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, GpuHandle());
}

std::string FieldTraits<std::shared_ptr<Texture>>::Read(const FieldNode& n, std::shared_ptr<Texture>& out,
                                                        RefResolver& refs) {
    std::string error;
    if (n.IsNull()) {
        out.reset();
    } else if (n.IsString()) {
        // A path goes through the cache, so fields naming the same file share one texture in a
        // world; an inline object makes its own. On failure out becomes null and the message is
        // returned.
        out = RenderAssets::LoadTexture(n.String(), error);
    } else {
        out = Texture::FromRecipe(n, refs, error);
    }
    return error;
}

}  // namespace Engine
