/*
 * Declares a compact store of shader values keyed by integer id, with overloads taking a name for
 * convenience. Hot code should keep the id, because the name versions hash the string on each
 * call.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace Engine {

// A forward declaration is enough, since textures are held only through shared_ptr.
class Texture;

// Named colour, float and texture values for a shader; the common part of materials and property blocks.
class ShaderProperties {
public:
    void SetColor(int32_t id, const Color& value);
    void SetColor(std::string_view name, const Color& value);
    // (0, 0, 0, 0) when the property is not set.
    Color GetColor(int32_t id) const;
    Color GetColor(std::string_view name) const;
    bool HasColor(int32_t id) const;

    void SetFloat(int32_t id, float value);
    void SetFloat(std::string_view name, float value);
    float GetFloat(int32_t id) const;
    bool HasFloat(int32_t id) const;

    void SetTexture(int32_t id, std::shared_ptr<Texture> texture);
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(int32_t id) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    bool HasTexture(int32_t id) const;

    void Clear();
    // An entry holding null or zero still counts, so this is true only when nothing has been set
    // since the last Clear.
    bool IsEmpty() const { return _colors.empty() && _floats.empty() && _textures.empty(); }

private:
    template <class T>
    struct Entry {
        int32_t id;
        T value;
    };
    // The lists are independent: one id may hold a colour and a float at the same time.
    std::vector<Entry<Color>> _colors;
    std::vector<Entry<float>> _floats;
    std::vector<Entry<std::shared_ptr<Texture>>> _textures;
};

}  // namespace Engine
