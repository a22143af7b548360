/*
 * Loads materials and textures from JSON files in the content folder and shares them through
 * per-kind caches held by the current world's render system. Both public loaders pass their cache
 * and a factory function to the same template, which tries the cache, then reads, parses and
 * builds. With no world there is no cache, and a load builds a fresh object. Failures return null
 * with a message in error and are not cached, so a later call tries the file again.
 */
#include "engine/render/RenderAssets.h"

#include <nlohmann/json.hpp>

#include "engine/core/ContentFolder.h"
#include "engine/core/FieldInfo.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"

namespace Engine {

namespace {

// Asset files stand alone: they cannot name scene objects.
class NoRefs final : public RefResolver {
public:
    GameObject* ResolveObject(const FieldNode&, std::string& error) override {
        error = "asset files cannot refer to scene objects";
        return nullptr;
    }
};

template <class T, class Make>
std::shared_ptr<T> Load(std::unordered_map<std::string, std::shared_ptr<T>>* cache, const std::string& path,
                        std::string& error, Make make) {
    if (cache) {
        if (auto it = cache->find(path); it != cache->end()) return it->second;
    }
    const std::optional<std::string> text = ContentFolder::Read(path, error);
    if (!text) return nullptr;
    // The false argument turns exceptions off: bad JSON comes back as a discarded value, tested
    // next.
    nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded()) {
        error = path + ": not valid JSON";
        return nullptr;
    }
    NoRefs refs;
    std::string inner;
    std::shared_ptr<T> made = make(FieldNode(&json), refs, inner);
    if (!made) {
        error = path + ": " + inner;
        return nullptr;
    }
    // Stored only after make has succeeded, under the path exactly as given, so two spellings of
    // one path make two entries.
    if (cache) (*cache)[path] = made;
    return made;
}

RenderAssets* Current() {
    return World::Exists() ? &World::Current().GetSystem<RenderSystem>().Assets() : nullptr;
}

}  // namespace

std::shared_ptr<Material> RenderAssets::LoadMaterial(const std::string& path, std::string& error) {
    RenderAssets* assets = Current();
    return Load(assets ? &assets->_materials : nullptr, path, error, Material::FromDescription);
}

std::shared_ptr<Texture> RenderAssets::LoadTexture(const std::string& path, std::string& error) {
    RenderAssets* assets = Current();
    return Load(assets ? &assets->_textures : nullptr, path, error, Texture::FromRecipe);
}

}  // namespace Engine
