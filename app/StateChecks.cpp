/*
 * Hashes the world's objects at a steady interval and notes the first frame whose hash disagrees
 * with a recorded one. Checks are stored whether or not there is anything to compare with.
 */
#include "StateChecks.h"

#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

using namespace Engine;

namespace {

// FNV-1a over the bytes.
void Mix(uint64_t& hash, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 1099511628211ull;
    }
}

}  // namespace

uint64_t StateChecks::Fingerprint(const World& world) {
    uint64_t hash = 14695981039346656037ull;
    // Objects are mixed in the order they are visited, so the same objects in another order give
    // another hash.
    world.ForEachObject([&](GameObject& object) {
        Mix(hash, object.Name().data(), object.Name().size());
        const bool active = object.ActiveInHierarchy();
        Mix(hash, &active, sizeof active);
        const Transform& t = object.GetTransform();
        const Vector3 position = t.LocalPosition();
        const Quaternion rotation = t.LocalRotation();
        const float pose[] = {position.x, position.y, position.z, rotation.x,
                              rotation.y, rotation.z, rotation.w};
        Mix(hash, pose, sizeof pose);
        return false;
    });
    return hash;
}

void StateChecks::EndFrame() {
    const size_t frame = _frame++;
    if (frame % CheckFrames != 0) return;
    const Check check{frame, Fingerprint(_world)};
    _taken.push_back(check);
    if (_strayedAt) return;
    while (_nextExpected < _expected.size() && _expected[_nextExpected].first < frame) ++_nextExpected;
    // The cursor only moves forward, so the expected checks must be in ascending frame order. With
    // 0, 30 and 90 recorded, frame 60 leaves it at 90 and compares nothing.
    if (_nextExpected < _expected.size() && _expected[_nextExpected].first == frame &&
        _expected[_nextExpected].second != check.second) {
        _strayedAt = frame;
    }
}
