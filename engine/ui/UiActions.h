#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"

namespace Engine {

// Operations that scene data may bind to buttons by name. A component type registers its
// button-callable operations once: UiActions::Register<GameplayController>("Pause",
// &GameplayController::Pause). An operation takes no argument or one scene object.
class UiActions {
public:
    template <class T>
    static void Register(std::string name, void (T::*method)()) {
        Add(std::move(name), [method](Component& c, GameObject*) {
            auto* t = dynamic_cast<T*>(&c);
            if (t) (t->*method)();
            return t != nullptr;
        });
    }
    template <class T>
    static void Register(std::string name, void (T::*method)(GameObject*)) {
        Add(std::move(name), [method](Component& c, GameObject* argument) {
            auto* t = dynamic_cast<T*>(&c);
            if (t) (t->*method)(argument);
            return t != nullptr;
        });
    }

    // Runs the operation of that name on the component; false when its type has none.
    static bool Invoke(Component& component, std::string_view name, GameObject* argument = nullptr);

private:
    using Invoker = std::function<bool(Component&, GameObject*)>;
    static void Add(std::string name, Invoker invoker);
};

}  // namespace Engine
