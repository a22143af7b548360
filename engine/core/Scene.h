#pragma once

#include <string>
#include <vector>

namespace Engine {

class GameObject;

// A loaded scene: the root objects it holds. Kept (unloaded) after unloading so that pointers stay valid.
class Scene {
public:
    const std::string& Name() const { return _name; }
    int BuildIndex() const { return _buildIndex; }
    bool IsLoaded() const { return _loaded; }
    const std::vector<GameObject*>& RootObjects() const { return _roots; }

private:
    friend class World;
    friend class GameObject;
    friend class Transform;
    std::string _name;
    int _buildIndex = -1;
    bool _loaded = true;
    std::vector<GameObject*> _roots;
};

}  // namespace Engine
