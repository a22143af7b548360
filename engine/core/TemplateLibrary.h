#pragma once

#include <map>
#include <string>

namespace Engine {

class GameObject;
class World;

// Templates loaded from files under the content folder, each read once and kept for the run.
class TemplateLibrary {
public:
    explicit TemplateLibrary(World& world) : _world(world) {}

    // The template of the file (relative to the content folder); null with `error` set when it fails.
    GameObject* Get(const std::string& path, std::string& error);

private:
    World& _world;
    std::map<std::string, GameObject*> _loaded;
    std::map<std::string, bool> _loading;
};

}  // namespace Engine
