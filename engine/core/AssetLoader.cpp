#include "engine/core/AssetLoader.h"

#include <nlohmann/json.hpp>

#include "engine/core/ContentFolder.h"
#include "engine/core/JsonFile.h"
#include "engine/core/World.h"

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

}  // namespace

std::shared_ptr<void> AssetLoader::Load(std::type_index kind, const std::string& path,
                                        const Reader<void>& read, bool cached, std::string& error) {
    ContentFile file;
    if (std::string refused = ContentFolder::Locate(path, file); !refused.empty()) {
        error = path + ": " + refused;
        return nullptr;
    }
    // The file found, not the path asked for, keys the cache: two spellings of one file share it.
    std::string key = file.Resolved().lexically_normal().string();
    AssetCache* cache = cached && World::Exists() ? &World::Current().Assets() : nullptr;
    if (cache) {
        if (std::shared_ptr<void> found = cache->Find(kind, key)) return found;
    }
    nlohmann::json json;
    error = JsonFile::ReadContent(file, json);
    if (!error.empty()) return nullptr;
    NoRefs refs;
    std::string inner;
    std::shared_ptr<void> made = read(FieldNode(&json), refs, inner);
    if (!made) {
        error = path + ": " + inner;
        return nullptr;
    }
    if (cache) cache->Add(kind, key, made);
    return made;
}

}  // namespace Engine
