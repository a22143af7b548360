#include "engine/core/TemplateLibrary.h"

#include <vector>

#include "engine/core/SceneFile.h"
#include "engine/core/World.h"

namespace Engine {

GameObject* TemplateLibrary::Get(const std::string& path, std::string& error) {
    if (auto it = _loaded.find(path); it != _loaded.end()) return it->second;
    if (_loading[path]) {
        error = path + ": the template contains an instance of itself";
        return nullptr;
    }
    _loading[path] = true;
    std::vector<GameObject*> roots;
    error = SceneFile::Read(_world, path, roots);
    _loading.erase(path);
    if (!error.empty()) return nullptr;
    if (roots.size() != 1) {
        for (GameObject* root : roots) _world.DestroyImmediate(root);
        error = path + ": a template holds exactly one root object";
        return nullptr;
    }
    _loaded[path] = roots.front();
    return roots.front();
}

}  // namespace Engine
