#include "engine/ui/UiEvent.h"

#include "engine/core/Log.h"
#include "engine/ui/UiActions.h"

namespace Engine {

namespace {
void Run(const PersistentCall& call) {
    GameObject* target = call.target.Get();
    // A target destroyed since the scene was made simply has nothing to call.
    if (!target) return;
    for (const auto& c : target->Components()) {
        if (!call.component.empty() && c->TypeName() != call.component) continue;
        if (UiActions::Invoke(*c, call.method, call.argument.Get())) return;
    }
    Log::Error("Button call: '" + target->Name() + "' has no " +
               (call.component.empty() ? std::string("component") : call.component) + " with an operation '" +
               call.method + "'");
}
}  // namespace

void UiEvent::Invoke() const {
    // Copies, so that a call that changes the lists does not disturb this run.
    std::vector<PersistentCall> bound = calls;
    std::vector<std::function<void()>> added = listeners;
    for (const auto& call : bound) Run(call);
    for (const auto& listener : added) listener();
}

}  // namespace Engine
