/*
 * Keeps callbacks paired with ids in the order they were added, and raises them from a copy of the
 * list.
 */
#include "src/tools/CvAction.h"

#include <algorithm>

namespace Corvane::Tools {

int CvAction::Add(Callback callback) {
    // Ids count up from 1 and a removal does not free one, so Remove with an old id leaves later
    // subscribers alone.
    int id = _nextId++;
    _callbacks.emplace_back(id, std::move(callback));
    return id;
}

void CvAction::Remove(int id) {
    std::erase_if(_callbacks, [id](const auto& entry) { return entry.first == id; });
}

std::vector<CvAction::Callback> CvAction::Callbacks() const {
    std::vector<Callback> callbacks;
    for (const auto& entry : _callbacks) callbacks.push_back(entry.second);
    return callbacks;
}

void CvAction::Invoke() const {
    // Walks a snapshot: a callback added during the raise waits for the next one, and one removed
    // during it still runs this time.
    for (const Callback& callback : Callbacks()) {
        if (callback) callback();
    }
}

}  // namespace Corvane::Tools
