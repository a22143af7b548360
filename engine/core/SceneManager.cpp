/*
 * Forwards static calls to the current world and keeps no state of its own, so results follow
 * whichever world is current. What it adds is look-up: a name becomes a build index through
 * IndexOf before loading, while unloading by name searches the loaded scenes.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {

namespace {
// Returns a negative index for an unknown name and has then logged it, so callers just return
// false or null.
int IndexOf(std::string_view name) {
    int index = World::Current().FindBuildIndex(name);
    if (index < 0) Log::Error("scene '" + std::string(name) + "' is not in the build list");
    return index;
}
}  // namespace

void SceneManager::SetBuildList(std::vector<SceneEntry> entries) { World::Current().SetBuildList(std::move(entries)); }
int SceneManager::BuildCount() { return static_cast<int>(World::Current().BuildList().size()); }

bool SceneManager::LoadScene(std::string_view nameOrAlias) {
    int index = IndexOf(nameOrAlias);
    return index >= 0 && World::Current().LoadScene(index);
}

bool SceneManager::LoadScene(int buildIndex) { return World::Current().LoadScene(buildIndex); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view nameOrAlias) {
    int index = IndexOf(nameOrAlias);
    return index < 0 ? nullptr : World::Current().LoadSceneAsync(index);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
    return World::Current().UnloadSceneAsync(scene);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    return World::Current().UnloadSceneAsync(GetSceneByName(name));
}

int SceneManager::SceneCount() { return static_cast<int>(World::Current().LoadedScenes().size()); }

Scene* SceneManager::GetSceneAt(int index) {
    const auto& scenes = World::Current().LoadedScenes();
    // The sign is tested before the cast, which would turn -1 into a huge index.
    return index >= 0 && index < static_cast<int>(scenes.size()) ? scenes[static_cast<size_t>(index)] : nullptr;
}

// Compares full names of loaded scenes; aliases are not tried, and among equal names the first in
// the list wins.
Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (Scene* scene : World::Current().LoadedScenes()) {
        if (scene->Name() == name) return scene;
    }
    return nullptr;
}

Scene* SceneManager::GetActiveScene() { return World::Current().ActiveScene(); }

}  // namespace Engine
