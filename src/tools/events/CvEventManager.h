#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "src/tools/events/ICvEventListener.h"

namespace Corvane::Tools::Events {

// Records are plain values: the bus copies them for every subscriber.
template <class T>
concept CvEventRecord = std::is_object_v<T> && !std::is_pointer_v<T> && std::is_copy_constructible_v<T>;

// The typed publish/subscribe bus; main thread only.
class CvEventManager {
public:
    template <CvEventRecord T>
    static void AddListener(ICvEventListener<T>* listener) {
        const std::type_index key = typeid(T);
        auto& table = Table();
        auto& list = table[key];
        if (!list) list = std::make_shared<ListenerList>();
        if (!SubscriptionExists(key, listener)) list->push_back(listener);
    }

    template <CvEventRecord T>
    static void RemoveListener(ICvEventListener<T>* listener) {
        Remove(typeid(T), listener);
    }

    // Newest subscriber first. The walk goes by position over the live list, so a subscriber that leaves
    // during its own callback skips nobody, and one that joins is first called by the next publish.
    template <CvEventRecord T>
    static void TriggerEvent(T e) {
        auto& table = Table();
        auto found = table.find(typeid(T));
        if (found == table.end()) return;
        // Held so that the list outlives its table entry when the callbacks empty it.
        std::shared_ptr<ListenerList> list = found->second;
        for (size_t i = list->size(); i-- > 0;) {
            if (i >= list->size()) {
                throw std::out_of_range("CvEventManager: the subscriber list of " +
                                        std::string(typeid(T).name()) + " shrank below position " +
                                        std::to_string(i) + " during a dispatch");
            }
            auto* listener = dynamic_cast<ICvEventListener<T>*>((*list)[i]);
            listener->OnCvEvent(e);
        }
    }

    static bool SubscriptionExists(std::type_index type, const ICvEventListenerBase* receiver);

    // Takes the receiver off every list; called when a subscriber is destroyed.
    static void RemoveEverywhere(const ICvEventListenerBase* receiver);

private:
    using ListenerList = std::vector<ICvEventListenerBase*>;

    static std::unordered_map<std::type_index, std::shared_ptr<ListenerList>>& Table();
    static void Remove(std::type_index type, const ICvEventListenerBase* listener);
};

}  // namespace Corvane::Tools::Events
