#pragma once

#include <string>
#include <vector>

namespace Engine {

class GameObject;
class World;

// Scene and template files: JSON under the content folder.
//   {"objects": [OBJECT, ...]}  a scene;  {"object": OBJECT}  a template.
//   OBJECT: {"id": 1, "name": "Enemy", "active": true, "layer": 0, "position": [x, y, z],
//            "rotation": [x, y, z] (degrees), "scale": [x, y, z] or s,
//            "components": [{"type": "Orb", "enabled": true, "fields": {"speed": 4}}], "children": [OBJECT]}
//   or an instance of a template: {"instance": "templates/enemy.json", ...the same keys...}, whose
//   components entries set fields of the instance's component of that type (added when missing).
//   References in fields: {"ref": id} or {"ref": id, "path": "Child/Grandchild"}; templates: {"template":
//   "path"} (a reference to the template object itself reads the file when it is first used).
class SceneFile {
public:
    // A scene loaded on every visit keeps its parsed file in the world (parsed again only when the
    // file has changed); a template, read once, does not.
    enum class Parse { Afresh, Kept };

    // Reads the file's root objects as templates (not live). On failure nothing is left behind
    // and the message names the file, the object and the field. The first root is built into `into`
    // (a new and empty template) when given, and goes with the rest on failure.
    static std::string Read(World& world, const std::string& path, std::vector<GameObject*>& roots,
                            Parse parse = Parse::Afresh, GameObject* into = nullptr);
};

}  // namespace Engine
