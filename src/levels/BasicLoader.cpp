/*
 * Waits for Delay seconds in a routine, then loads the scene named by MainSceneName.
 */
#include "src/levels/BasicLoader.h"

#include "engine/core/SceneManager.h"

using namespace Engine;

void BasicLoader::Start() {
    StartRoutine(LoadingDelay());
}

Routine BasicLoader::LoadingDelay() {
    co_await WaitSeconds(Delay);
    SceneManager::LoadScene(MainSceneName);
}
