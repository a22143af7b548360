/*
 * Keeps one record for each C++ type and a second index from names to the same records. Slot makes
 * a record on first request and Name makes it findable by name.
 */
#include "engine/core/ComponentRegistry.h"

#include <map>
#include <memory>
#include <unordered_map>

#include "engine/core/Component.h"

namespace Engine {

namespace {
struct Registry {
    // Owns the records on the heap, so pointers held in byName and by TypeOf stay valid as the map
    // grows.
    std::unordered_map<std::type_index, std::unique_ptr<ComponentType>> byType;
    std::map<std::string, ComponentType*, std::less<>> byName;
};
// Built on first use, so static initialisers in other files can register types in any order.
Registry& R() {
    static Registry registry;
    return registry;
}
}  // namespace

ComponentType& ComponentRegistry::Slot(std::type_index type) {
    auto& slot = R().byType[type];
    if (!slot) {
        slot = std::make_unique<ComponentType>();
        slot->type = type;
        // A stand-by name; Find by name misses the type until Name is called.
        slot->name = type.name();
    }
    return *slot;
}

void ComponentRegistry::Name(ComponentType& type, std::string name) {
    type.name = name;
    // A name used twice finds the type that took it last.
    R().byName[std::move(name)] = &type;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    auto it = R().byName.find(name);
    return it == R().byName.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) {
    auto it = R().byType.find(type);
    return it == R().byType.end() ? nullptr : it->second.get();
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& [name, type] : R().byName) names.push_back(name);
    return names;
}

}  // namespace Engine
