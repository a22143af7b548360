/*
 * Keeps the event bus's subscriber lists, one per event type, and takes listeners off them. The
 * lists hold plain pointers and own no listener, so the listener base's destructor removes itself
 * from every list. A type leaves the table once its last subscriber is gone.
 */
#include "src/tools/events/CvEventManager.h"

#include <algorithm>

namespace Corvane::Tools::Events {

ICvEventListenerBase::~ICvEventListenerBase() {
    // The derived part is already destroyed here, so the removal only compares addresses and calls
    // nothing on the listener.
    CvEventManager::RemoveEverywhere(this);
}

std::unordered_map<std::type_index, std::shared_ptr<CvEventManager::ListenerList>>& CvEventManager::Table() {
    // Local to the function, so the table is built on first use, even by a subscriber created
    // during static initialisation.
    static std::unordered_map<std::type_index, std::shared_ptr<ListenerList>> eventListeners;
    return eventListeners;
}

bool CvEventManager::SubscriptionExists(std::type_index type, const ICvEventListenerBase* receiver) {
    auto& table = Table();
    auto found = table.find(type);
    if (found == table.end()) return false;
    const ListenerList& list = *found->second;
    return std::find(list.begin(), list.end(), receiver) != list.end();
}

void CvEventManager::Remove(std::type_index type, const ICvEventListenerBase* listener) {
    auto& table = Table();
    auto found = table.find(type);
    if (found == table.end()) return;
    ListenerList& list = *found->second;
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i] != listener) continue;
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        // Drops the table's reference only; a dispatch under way holds its own. `list` may dangle
        // after this, so nothing may touch it before the return.
        if (list.empty()) table.erase(found);
        return;
    }
}

void CvEventManager::RemoveEverywhere(const ICvEventListenerBase* receiver) {
    // The keys are copied first because Remove may erase a table entry, which would invalidate an
    // iterator walking the table.
    std::vector<std::type_index> types;
    for (const auto& [type, list] : Table()) types.push_back(type);
    for (const std::type_index& type : types) Remove(type, receiver);
}

}  // namespace Corvane::Tools::Events
