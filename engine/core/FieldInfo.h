#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "engine/core/FieldEditor.h"
#include "engine/core/FieldNode.h"

namespace Engine {

class Object;
class GameObject;

// While a template is copied: each original object and component mapped to its copy.
class CloneMap {
public:
    void Add(const Object* original, Object* copy) { _map[original] = copy; }
    Object* Find(const Object* original) const {
        auto it = _map.find(original);
        return it == _map.end() ? nullptr : it->second;
    }

private:
    std::unordered_map<const Object*, Object*> _map;
};

// What a file reader offers field readers: the objects that references in the file name.
class RefResolver {
public:
    virtual ~RefResolver() = default;
    // The object named by {"ref": id, "path": "Child/Grandchild"} or {"template": "path"};
    // null with `error` set when there is none.
    virtual GameObject* ResolveObject(const FieldNode& node, std::string& error) = 0;
};

// One editor field of a component type or a record: how files set it and how copies take it over.
struct FieldInfo {
    std::string name;
    // Empty when files may not set the field (it is only copied).
    std::function<std::string(const FieldNode&, void* owner, RefResolver&)> read;
    std::function<void(void* dst, const void* src, const CloneMap&)> copy;
    // Shows the value to an editor and takes its change; true when it changed. Empty for copied-only state.
    std::function<bool(void* owner, FieldEditor&)> edit;
};

}  // namespace Engine
