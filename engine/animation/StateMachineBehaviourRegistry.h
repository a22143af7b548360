#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/FieldBuilder.h"

namespace Engine {

// The state hooks that controller files can name: {"type": "RandomGesture", "fields": {"maxRandomNumber":
// 5}}. A type registers once with Register<T>("Name"); its editor fields come from T::Describe as for
// components.
class StateMachineBehaviourRegistry {
public:
    struct Entry {
        std::string name;
        std::vector<FieldInfo> fields;
        std::unique_ptr<StateMachineBehaviour> (*create)() = nullptr;
        std::unique_ptr<StateMachineBehaviour> (*clone)(const StateMachineBehaviour&) = nullptr;
    };

    template <class T>
    static void Register(std::string name) {
        Entry entry;
        entry.name = std::move(name);
        if constexpr (requires(FieldBuilder<T> & b) { T::Describe(b); }) {
            FieldBuilder<T> builder(entry.fields);
            T::Describe(builder);
        }
        entry.create = [] { return std::unique_ptr<StateMachineBehaviour>(std::make_unique<T>()); };
        entry.clone = [](const StateMachineBehaviour& original) {
            return std::unique_ptr<StateMachineBehaviour>(
                std::make_unique<T>(static_cast<const T&>(original)));
        };
        Add(std::move(entry));
    }

    static const Entry* Find(std::string_view name);

private:
    static void Add(Entry entry);
};

}  // namespace Engine
