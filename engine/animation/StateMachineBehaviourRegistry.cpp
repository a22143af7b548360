/*
 * Keeps hook types by name for ReadBehaviour to look up while a controller is read.
 */
#include "engine/animation/StateMachineBehaviourRegistry.h"

#include <map>

namespace Engine {

namespace {
// Built on first use, so registering from a static initializer works too.
std::map<std::string, StateMachineBehaviourRegistry::Entry, std::less<>>& Entries() {
    static std::map<std::string, StateMachineBehaviourRegistry::Entry, std::less<>> entries;
    return entries;
}
}  // namespace

const StateMachineBehaviourRegistry::Entry* StateMachineBehaviourRegistry::Find(std::string_view name) {
    auto it = Entries().find(name);
    return it == Entries().end() ? nullptr : &it->second;
}

void StateMachineBehaviourRegistry::Add(Entry entry) {
    std::string name = entry.name;
    // A name registered again replaces the earlier entry in place.
    Entries()[name] = std::move(entry);
}

}  // namespace Engine
