#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace Engine {

class GameObject;
class World;

// Templates loaded from files under the content folder, each read once and kept for the run.
class TemplateLibrary {
public:
    explicit TemplateLibrary(World& world) : _world(world) {}

    // The template of the file (relative to the content folder); null with `error` set when it fails.
    GameObject* Get(const std::string& path, std::string& error);
    // The same template for handles that may wait: the file is read when one of them is first read
    // (or Get asks for it), so that a scene naming many templates reads only those it uses. A file
    // that fails then is reported in the log with Get's message, and the handles read as null.
    GameObject* GetLater(const std::string& path, std::string& error);

private:
    // An object that handles point at while its file waits to be read.
    struct Waiting final : LazyTarget {
        Waiting(TemplateLibrary& library, std::string path, GameObject& object)
            : library(library), path(std::move(path)), object(object) {}
        void Make(LifeToken& token) override;
        TemplateLibrary& library;
        std::string path;
        GameObject& object;
    };

    GameObject* Read(const std::string& path, GameObject* into, std::string& error);

    World& _world;
    std::map<std::string, GameObject*> _loaded;
    std::map<std::string, bool> _loading;
    std::map<std::string, std::unique_ptr<Waiting>> _waiting;
};

}  // namespace Engine
