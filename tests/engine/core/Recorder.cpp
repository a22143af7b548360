/*
 * Keeps the call list that recorders share and logs a hook before running its action, so calls set
 * off by the action come after it in the list.
 */
#include "tests/engine/core/Recorder.h"

std::vector<std::string>& Recorder::Calls() {
    static std::vector<std::string> calls;
    return calls;
}

std::vector<std::string> Recorder::Take() {
    std::vector<std::string> taken = std::move(Calls());
    // A moved-from vector is only promised to be valid, not empty.
    Calls().clear();
    return taken;
}

void Recorder::Note(const char* hook, const Action& action, bool log) {
    if (log) Calls().push_back(GetGameObject().Name() + "." + hook);
    // A copy: the action may destroy this component.
    if (!action) return;
    Action copy = action;
    copy(*this);
}
