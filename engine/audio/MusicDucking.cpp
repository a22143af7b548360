/*
 * Keeps one program-wide set of named reasons; ducking lasts until the last of them is released,
 * however often each was held.
 */
#include "engine/audio/MusicDucking.h"

#include <set>

namespace Engine {

namespace {

std::set<std::string>& Reasons() {
    static std::set<std::string> reasons;
    return reasons;
}

}  // namespace

void MusicDucking::Hold(const std::string& reason) {
    Reasons().insert(reason);
}

void MusicDucking::Release(const std::string& reason) {
    Reasons().erase(reason);
}

bool MusicDucking::Active() {
    return !Reasons().empty();
}

}  // namespace Engine
