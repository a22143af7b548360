/*
 * Keeps one table from operation name to the invokers registered under it, and runs the newest one
 * that accepts the component; an invoker returns false for a component of another type, which lets
 * unrelated types share a name.
 */
#include "engine/ui/UiActions.h"

#include <map>
#include <vector>

#include "engine/core/CallbackErrors.h"
#include "engine/core/Component.h"

namespace Engine {

namespace {
std::map<std::string, std::vector<std::function<bool(Component&, GameObject*)>>, std::less<>>& Registry() {
    static std::map<std::string, std::vector<std::function<bool(Component&, GameObject*)>>, std::less<>>
        registry;
    return registry;
}
}  // namespace

void UiActions::Add(std::string name, Invoker invoker) {
    Registry()[std::move(name)].push_back(std::move(invoker));
}

bool UiActions::Invoke(Component& component, std::string_view name, GameObject* argument) {
    auto it = Registry().find(name);
    if (it == Registry().end()) return false;
    // The most recent registration for a type wins, so that a subclass can take over a name.
    Ref<Component> alive(&component);
    for (auto invoker = it->second.rbegin(); invoker != it->second.rend(); ++invoker) {
        try {
            if ((*invoker)(component, argument)) return true;
        } catch (...) {
            // The operation was found even though it threw, so true keeps older invokers from
            // running as well.
            CallbackErrors::Report(alive.Get(), name);
            return true;
        }
    }
    return false;
}

}  // namespace Engine
