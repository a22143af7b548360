#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/FieldInfo.h"

namespace Engine {

class Component;

// What the engine knows of a component type: its name in files, how to make one, its editor
// fields, and which frame calls it takes part in.
struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::unique_ptr<Component> (*create)() = nullptr;
    std::vector<FieldInfo> fields;
    bool hasUpdate = true;
    bool hasFixedUpdate = true;
};

}  // namespace Engine
