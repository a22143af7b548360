#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/ComponentType.h"

namespace Engine {

template <class T>
class FieldBuilder;

// The component types the engine can make by name, with their editor fields.
// A type registers once: ComponentRegistry::Register<T>("Name"); T may have
// `static void Describe(FieldBuilder<T>& fields)` to list its editor fields.
class ComponentRegistry {
public:
    template <class T>
    static const ComponentType& TypeOf();

    template <class T>
    static const ComponentType& Register(std::string name);

    static const ComponentType* Find(std::string_view name);
    // The type a component of this dynamic type was registered or described as; null when neither.
    static const ComponentType* Find(std::type_index type);
    static std::vector<std::string> Names();

private:
    static ComponentType& Slot(std::type_index type);
    static void Name(ComponentType& type, std::string name);
    template <class T>
    static std::unique_ptr<Component> Create() {
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            return std::make_unique<T>();
        } else {
            return nullptr;
        }
    }
};

template <class T>
const ComponentType& ComponentRegistry::TypeOf() {
    static ComponentType* cached = [] {
        ComponentType& type = Slot(typeid(T));
        if (!type.create) {
            type.create = &Create<T>;
            type.hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
            type.hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
            if constexpr (requires(FieldBuilder<T>& b) { T::Describe(b); }) {
                FieldBuilder<T> builder(type.fields);
                T::Describe(builder);
            }
        }
        return &type;
    }();
    return *cached;
}

template <class T>
const ComponentType& ComponentRegistry::Register(std::string name) {
    ComponentType& type = const_cast<ComponentType&>(TypeOf<T>());
    Name(type, std::move(name));
    return type;
}

}  // namespace Engine
