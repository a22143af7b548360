/*
 * Loads and unloads scenes, keeping requests apart from the work. LoadScene and the two async
 * calls check and record a request; ProcessSingleLoad and ProcessAsyncScenes carry it out later
 * through BuildScene and UnloadNow. A single load replaces the loaded scenes and becomes active,
 * while an async load adds a scene and leaves an existing active one in place.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneFile.h"

namespace Engine {

void World::SetBuildList(std::vector<SceneEntry> entries) {
    _buildList = std::move(entries);
}

int World::FindBuildIndex(std::string_view nameOrAlias) const {
    // The first entry that matches wins, so an alias of entry 0 beats the name of entry 2.
    for (size_t i = 0; i < _buildList.size(); ++i) {
        const SceneEntry& e = _buildList[i];
        if (e.name == nameOrAlias ||
            std::find(e.aliases.begin(), e.aliases.end(), nameOrAlias) != e.aliases.end()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool World::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(_buildList.size())) {
        Log::Error("scene " + std::to_string(buildIndex) + " is not in the build list");
        return false;
    }
    // There is one slot, so of several calls before the load is processed the last one wins.
    _pendingSingleLoad = buildIndex;
    return true;
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(_buildList.size())) {
        Log::Error("scene " + std::to_string(buildIndex) + " is not in the build list");
        return nullptr;
    }
    // A null `unload` marks a load; UnloadSceneAsync fills in the scene and passes -1 as the
    // index.
    _pendingScenes.push_back({buildIndex, nullptr, op, _clock.frameCount});
    return op;
}

std::shared_ptr<AsyncOperation> World::UnloadSceneAsync(Scene* scene) {
    if (!scene || !scene->_loaded || scene == _persistentScene) return nullptr;
    if (_loadedScenes.size() <= 1) {
        Log::Error("scene '" + scene->Name() + "' is the only loaded scene and cannot be unloaded");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    _pendingScenes.push_back({-1, scene, op, _clock.frameCount});
    return op;
}

void World::ProcessAsyncScenes() {
    // Moved out first, so requests made while scenes are built or torn down go to the emptied list
    // and wait their turn.
    auto pending = std::move(_pendingScenes);
    _pendingScenes.clear();
    for (PendingScene& p : pending) {
        // A request made in frame 7 is put back while the count is still 7 and runs at 8 at the
        // earliest.
        if (p.requestedFrame >= _clock.frameCount) {
            _pendingScenes.push_back(p);
            continue;
        }
        if (p.unload) {
            // Two unloads asked in one frame may not empty the world: new objects need a scene.
            if (p.unload->_loaded && _loadedScenes.size() > 1) {
                UnloadNow(*p.unload);
            } else if (p.unload->_loaded) {
                Log::Error("scene '" + p.unload->Name() + "' is the only loaded scene and stays loaded");
            }
        } else {
            BuildScene(p.buildIndex);
        }
        // Set for a refused unload too: it says that the request was handled, not that the scene
        // is gone.
        p.op->isDone = true;
    }
}

void World::UnloadNow(Scene& scene) {
    // Copied because DestroyObjectNow takes each root out of the scene's own list.
    for (GameObject* root : std::vector<GameObject*>(scene._roots)) DestroyObjectNow(*root);
    // The Scene itself stays in _allScenes, so a second pending unload can still read this flag
    // and do nothing.
    scene._loaded = false;
    std::erase(_loadedScenes, &scene);
    if (_activeScene == &scene) _activeScene = _loadedScenes.empty() ? nullptr : _loadedScenes.front();
}

Scene& World::BuildScene(int buildIndex) {
    const SceneEntry& entry = _buildList[static_cast<size_t>(buildIndex)];
    _allScenes.push_back(std::make_unique<Scene>());
    Scene& scene = *_allScenes.back();
    scene._name = entry.name;
    scene._buildIndex = buildIndex;
    _loadedScenes.push_back(&scene);
    if (!_activeScene) _activeScene = &scene;

    // With no scene active before, this is the new scene itself, and the restore below keeps it
    // active.
    Scene* previousActive = _activeScene;
    // Objects that the scene's own code creates while it is built belong to it.
    _activeScene = &scene;
    if (!entry.file.empty()) {
        std::vector<GameObject*> roots;
        std::string error = SceneFile::Read(*this, entry.file, roots, SceneFile::Parse::Kept);
        // After a failed read the scene still counts as loaded, and its build function and the
        // systems' SceneLoaded still run.
        if (!error.empty()) {
            Log::Error(error);
        } else {
            for (GameObject* root : roots) {
                root->_scene = &scene;
                scene._roots.push_back(root);
            }
            for (GameObject* root : roots) {
                std::vector<GameObject*> stack{root};
                while (!stack.empty()) {
                    GameObject* o = stack.back();
                    stack.pop_back();
                    o->_live = true;
                    o->_scene = &scene;
                    for (Transform* child : o->GetTransform().Children())
                        stack.push_back(&child->GetGameObject());
                }
            }
            // Activation waits until every tree of the file is live and listed, so callbacks in
            // one can find objects in the others.
            for (GameObject* root : roots) root->RefreshActive();
        }
    }
    if (entry.build) entry.build(scene);
    _activeScene = previousActive;
    ForEachSystem([&](System& s) { s.SceneLoaded(scene); });
    return scene;
}

void World::ProcessSingleLoad() {
    if (_pendingSingleLoad < 0) return;
    int index = _pendingSingleLoad;
    // Cleared before building, so a LoadScene call from the new scene's code is kept for the next
    // round.
    _pendingSingleLoad = -1;
    for (Scene* scene : std::vector<Scene*>(_loadedScenes)) UnloadNow(*scene);
    _activeScene = nullptr;
    // A pause belongs to the scene that asked for it; the new scene's loading waits in scaled time.
    _clock.timeScale = 1;
    Scene& scene = BuildScene(index);
    _activeScene = &scene;
}

Scene& World::LoadSceneNow(int buildIndex) {
    // Replaces a waiting LoadScene request. The index is not checked here, so it must be within
    // the build list.
    _pendingSingleLoad = buildIndex;
    ProcessSingleLoad();
    return *_activeScene;
}

}  // namespace Engine
