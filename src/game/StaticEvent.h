#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

// A static multicast event without arguments: callbacks run in the order they were added, and raising
// it without subscribers does nothing. Subscribers that were destroyed without unsubscribing (a world
// torn down at once) are skipped, never called.
class StaticEvent {
public:
    template <class T>
    void Add(T* target, void (T::*method)()) {
        _entries.push_back(
            {target->Life(), KeyOf(target, method), [target, method] { (target->*method)(); }});
    }
    // Removes the newest matching subscription, as a delegate removal does.
    template <class T>
    void Remove(T* target, void (T::*method)()) {
        const std::string key = KeyOf(target, method);
        for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
            if (it->key == key) {
                _entries.erase(std::next(it).base());
                return;
            }
        }
    }
    void Raise();
    int Count() const;

private:
    struct Entry {
        std::shared_ptr<Engine::LifeToken> life;
        std::string key;
        std::function<void()> call;
    };

    template <class T>
    static std::string KeyOf(T* target, void (T::*method)()) {
        std::string key(sizeof(target) + sizeof(method), '\0');
        std::memcpy(key.data(), &target, sizeof(target));
        std::memcpy(key.data() + sizeof(target), &method, sizeof(method));
        return key;
    }

    std::vector<Entry> _entries;
};
