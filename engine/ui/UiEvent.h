#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace Engine {

// A call that scene data binds: the operation `method` (registered with UiActions) of the
// component named `component` on `target`; with no component name, the first component of
// `target` that has the operation. `argument` goes to operations that take a scene object.
struct PersistentCall {
    Ref<GameObject> target;
    std::string component;
    std::string method;
    Ref<GameObject> argument;

    static void Describe(FieldBuilder<PersistentCall>& f) {
        f.Field("target", &PersistentCall::target)
            .Field("component", &PersistentCall::component)
            .Field("method", &PersistentCall::method)
            .Field("argument", &PersistentCall::argument);
    }
};

// What a widget event runs: the calls bound in scene data, then the listeners added in code.
// Copies of a template take over the bound calls only.
class UiEvent {
public:
    std::vector<PersistentCall> calls;
    std::vector<std::function<void()>> listeners;

    void AddListener(std::function<void()> listener) { listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners.clear(); }
    void Invoke() const;
};

// Files write an event as the list of its bound calls.
template <>
struct FieldTraits<UiEvent> {
    static std::string Read(const FieldNode& n, UiEvent& out, RefResolver& refs) {
        return ReadField(n, out.calls, refs);
    }
    static void Copy(UiEvent& d, const UiEvent& s, const CloneMap& map) { CopyField(d.calls, s.calls, map); }
};

}  // namespace Engine
