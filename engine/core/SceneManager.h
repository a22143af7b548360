#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Scene;

// One entry of the build's scene list: a scene file under the content folder, or code that fills the scene.
struct SceneEntry {
    std::string name;
    std::vector<std::string> aliases;
    std::string file;
    std::function<void(Scene&)> build;
};

struct AsyncOperation {
    bool isDone = false;
};

// Static access to the current world's scenes.
class SceneManager {
public:
    static void SetBuildList(std::vector<SceneEntry> entries);
    static int BuildCount();
    // Single mode: at the end of this frame every object not marked to survive is destroyed and the scene made.
    static bool LoadScene(std::string_view nameOrAlias);
    static bool LoadScene(int buildIndex);
    // Additive: the scene is made no earlier than the next frame; isDone is set then.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view nameOrAlias);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
    static int SceneCount();
    static Scene* GetSceneAt(int index);
    static Scene* GetSceneByName(std::string_view name);
    static Scene* GetActiveScene();
};

}  // namespace Engine
