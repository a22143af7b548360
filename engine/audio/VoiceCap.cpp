/*
 * Decides which sounds may start from a list of entries kept in admission order. Admit drops the
 * ended ones, refuses a near-simultaneous repeat, then evicts the oldest to make room and hands
 * their ids back for the caller to stop.
 */
#include "engine/audio/VoiceCap.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void VoiceCap::Forget(double now) {
    std::erase_if(_entries, [&](const Entry& e) { return e.end <= now; });
}

int VoiceCap::Playing(double now) {
    Forget(now);
    return static_cast<int>(_entries.size());
}

VoiceCap::Admission VoiceCap::Admit(const void* key, uint64_t id, double now, double end) {
    Forget(now);
    Admission admission;
    int alike = 0;
    for (const Entry& e : _entries) {
        if (e.key != key) continue;
        // Refused before anything is evicted, so `stop` is empty.
        if (now - e.start < Simultaneous) return admission;
        ++alike;
    }
    auto stopFirst = [&](auto matches) {
        auto oldest = std::find_if(_entries.begin(), _entries.end(), matches);
        admission.stop.push_back(oldest->id);
        _entries.erase(oldest);
    };
    // stopFirst dereferences its match unchecked; alike > 0 guarantees one, even with a cap of 0.
    if (alike > 0 && alike >= _perClip) {
        stopFirst([&](const Entry& e) { return e.key == key; });
        --alike;
    }
    if (!_entries.empty() && static_cast<int>(_entries.size()) >= _voices)
        stopFirst([](const Entry&) { return true; });
    admission.play = true;
    // With a cap of 3, a fourth alike evicts one, leaving 2, and plays at 1/sqrt(3), about 0.58.
    admission.gain = 1 / std::sqrt(static_cast<float>(alike + 1));
    _entries.push_back({key, id, now, end});
    return admission;
}

void VoiceCap::Release(uint64_t id) {
    std::erase_if(_entries, [&](const Entry& e) { return e.id == id; });
}

}  // namespace Engine
