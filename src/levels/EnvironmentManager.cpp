/*
 * Swaps the scenery scene: LoadEnvironment finds the id in the table, has UnloadAll ask for every
 * scene but the kept one to go, then waits until LoadScene reports the new one done.
 */
#include "src/levels/EnvironmentManager.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

using namespace Engine;

Routine EnvironmentManager::LoadEnvironment(int environmentId) {
    // Id 0 is never taken as already there.
    if (lastLoadedEnvironmentId >= 1 && lastLoadedEnvironmentId == environmentId) co_return;
    // Recorded before the first wait, so a second request for the same id during the load returns
    // at once.
    lastLoadedEnvironmentId = environmentId;
    std::optional<int> index = FindIndexById(environmentId);
    if (!index) co_return;
    currentEnvironment = environments[static_cast<size_t>(*index)];
    co_await StartRoutine(UnloadAll());
    co_await StartRoutine(LoadScene(currentEnvironment.sceneName));
}

Routine EnvironmentManager::LoadScene(std::string sceneName) {
    std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync(sceneName);
    // A scene missing from the build list has no load to wait for.
    while (load && !load->isDone) co_await WaitFrame();
}

Routine EnvironmentManager::UnloadAll() {
    const int count = SceneManager::SceneCount();
    for (int i = 0; i < count; ++i) {
        Scene* scene = SceneManager::GetSceneAt(i);
        if (scene && scene->Name() != KeptSceneName) SceneManager::UnloadSceneAsync(scene);
    }
    // The unloads are only requested above; one frame passes before the caller goes on, whether or
    // not they have finished.
    co_await WaitFrame();
}

std::optional<int> EnvironmentManager::FindIndexById(int environmentId) const {
    for (size_t i = 0; i < environments.size(); ++i) {
        if (environments[i].id == environmentId) return static_cast<int>(i);
    }
    return std::nullopt;
}
