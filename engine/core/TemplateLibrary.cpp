/*
 * Loads each template file into the world and hands out the same root object to everyone who asks
 * for that path. Get reads the file at once, while GetLater makes an empty object whose life token
 * holds a waiting record. When that token is made, the record calls Get, which builds the file
 * into the same object, so handles given out earlier stay valid. A failed read is not remembered,
 * so a later request tries again.
 */
#include "engine/core/TemplateLibrary.h"

#include <vector>

#include "engine/core/ContentFolder.h"
#include "engine/core/Log.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"

namespace Engine {

GameObject* TemplateLibrary::Get(const std::string& path, std::string& error) {
    if (auto it = _loaded.find(path); it != _loaded.end()) return it->second;
    // Looking the path up inserts a false entry, which Read sets to true and erases once the file
    // is parsed. GetLater's count therefore finds only paths that are being read.
    if (_loading[path]) {
        error = path + ": the template contains an instance of itself";
        return nullptr;
    }
    GameObject* into = nullptr;
    if (auto it = _waiting.find(path); it != _waiting.end()) {
        // Handles already point at this object: the file is built into it.
        into = &it->second->object;
        LifeToken& token = *into->Life();
        token.lazy = nullptr;
        token.target = into;
        _waiting.erase(it);
    }
    return Read(path, into, error);
}

GameObject* TemplateLibrary::GetLater(const std::string& path, std::string& error) {
    if (auto it = _loaded.find(path); it != _loaded.end()) return it->second;
    if (auto it = _waiting.find(path); it != _waiting.end()) return &it->second->object;
    if (_loading.count(path)) {
        error = path + ": the template contains an instance of itself";
        return nullptr;
    }
    // The path is checked now, so a refused one reaches this caller as an error instead of
    // surfacing later in the log.
    if (std::string refused = ContentFolder::CheckPath(path); !refused.empty()) {
        error = path + ": " + refused;
        return nullptr;
    }
    GameObject& object = *_world.CreateTemplate("");
    auto waiting = std::make_unique<Waiting>(*this, path, object);
    LifeToken& token = *object.Life();
    token.target = nullptr;
    token.lazy = waiting.get();
    _waiting[path] = std::move(waiting);
    return &object;
}

GameObject* TemplateLibrary::Read(const std::string& path, GameObject* into, std::string& error) {
    // This handle tells whether the object survived the read. With two roots, say, the loop below
    // may already have destroyed it, and it must not be destroyed twice.
    Ref<GameObject> waited(into);
    _loading[path] = true;
    std::vector<GameObject*> roots;
    error = SceneFile::Read(_world, path, roots, SceneFile::Parse::Afresh, into);
    _loading.erase(path);
    if (error.empty() && roots.size() != 1) {
        for (GameObject* root : roots) _world.DestroyImmediate(root);
        error = path + ": a template holds exactly one root object";
    }
    if (!error.empty()) {
        // The object handles waited on is not left behind as an empty template.
        if (waited) _world.DestroyImmediate(waited.Get());
        return nullptr;
    }
    _loaded[path] = roots.front();
    return roots.front();
}

void TemplateLibrary::Waiting::Make(LifeToken&) {
    // Get ends this record's life: nothing of it is used after.
    TemplateLibrary& owner = library;
    const std::string file = path;
    std::string error;
    if (!owner.Get(file, error)) Log::Error(error);
}

}  // namespace Engine
