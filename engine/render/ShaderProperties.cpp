/*
 * Stores shader values in three small lists, one per value type, searched from the front by
 * integer id. Setters replace an existing entry or append a new one, so an id occurs at most once
 * in a list. The overloads taking a name hash it to an id and forward to the id versions.
 */
#include "engine/render/ShaderProperties.h"

#include <algorithm>

#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace Engine {

namespace {

// Overwrites in place when the id is present, so entries keep the order in which they were first
// set.
template <class List, class T>
void Put(List& list, int32_t id, T value) {
    for (auto& e : list) {
        if (e.id == id) {
            e.value = std::move(value);
            return;
        }
    }
    list.push_back({id, std::move(value)});
}

// The pointer refers into the list and lasts only until the list next changes; callers here copy
// the value at once.
template <class List>
auto* Find(const List& list, int32_t id) {
    auto it = std::find_if(list.begin(), list.end(), [id](const auto& e) { return e.id == id; });
    return it == list.end() ? nullptr : &it->value;
}

}  // namespace

void ShaderProperties::SetColor(int32_t id, const Color& value) {
    Put(_colors, id, value);
}
void ShaderProperties::SetColor(std::string_view name, const Color& value) {
    SetColor(Shader::PropertyToID(name), value);
}
Color ShaderProperties::GetColor(int32_t id) const {
    const Color* c = Find(_colors, id);
    return c ? *c : Color::Clear();
}
Color ShaderProperties::GetColor(std::string_view name) const {
    return GetColor(Shader::PropertyToID(name));
}
bool ShaderProperties::HasColor(int32_t id) const {
    return Find(_colors, id) != nullptr;
}

void ShaderProperties::SetFloat(int32_t id, float value) {
    Put(_floats, id, value);
}
void ShaderProperties::SetFloat(std::string_view name, float value) {
    SetFloat(Shader::PropertyToID(name), value);
}
float ShaderProperties::GetFloat(int32_t id) const {
    const float* f = Find(_floats, id);
    // Zero also stands for an unset property; HasFloat tells the two apart.
    return f ? *f : 0.0f;
}
bool ShaderProperties::HasFloat(int32_t id) const {
    return Find(_floats, id) != nullptr;
}

void ShaderProperties::SetTexture(int32_t id, std::shared_ptr<Texture> texture) {
    // A null texture is stored as an entry too: HasTexture then answers true while GetTexture
    // returns null.
    Put(_textures, id, std::move(texture));
}
void ShaderProperties::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    SetTexture(Shader::PropertyToID(name), std::move(texture));
}
std::shared_ptr<Texture> ShaderProperties::GetTexture(int32_t id) const {
    const auto* t = Find(_textures, id);
    return t ? *t : nullptr;
}
std::shared_ptr<Texture> ShaderProperties::GetTexture(std::string_view name) const {
    return GetTexture(Shader::PropertyToID(name));
}
bool ShaderProperties::HasTexture(int32_t id) const {
    return Find(_textures, id) != nullptr;
}

void ShaderProperties::Clear() {
    // Clearing a vector keeps its capacity, so refilling a block need not allocate again.
    _colors.clear();
    _floats.clear();
    _textures.clear();
}

}  // namespace Engine
