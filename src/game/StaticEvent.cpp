#include "src/game/StaticEvent.h"

#include <algorithm>

void StaticEvent::Raise() {
    std::erase_if(_entries, [](const Entry& e) { return !e.life->target; });
    // A snapshot: callbacks that subscribe or unsubscribe take effect from the next raise.
    const std::vector<Entry> snapshot = _entries;
    for (const Entry& e : snapshot) {
        if (e.life->target) e.call();
    }
}

int StaticEvent::Count() const {
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(),
                                          [](const Entry& e) { return e.life->target != nullptr; }));
}
