#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/System.h"

namespace Engine {
class World;
}

// Fingerprints of the live objects (names, active flags, local poses) every CheckFrames frames: a
// recording keeps them, and a replay compares against them to find the first frame where it strays,
// long before the stored settings would show it.
class StateChecks final : public Engine::System {
public:
    static constexpr size_t CheckFrames = 30;
    // A frame (counted from 0 at the first one checked) and the fingerprint at its end.
    using Check = std::pair<size_t, uint64_t>;

    explicit StateChecks(Engine::World& world) : _world(world) {}
    // Last of all, after every other system's end of the frame.
    int Order() const override { return 1000000; }
    void EndFrame() override;

    // Replays compare against these from now on.
    void Expect(std::vector<Check> recorded) { _expected = std::move(recorded); }
    const std::vector<Check>& Taken() const { return _taken; }
    // The first checked frame whose fingerprint differs from the recorded one.
    std::optional<size_t> StrayedAt() const { return _strayedAt; }

    static uint64_t Fingerprint(const Engine::World& world);

private:
    Engine::World& _world;
    size_t _frame = 0;
    std::vector<Check> _taken;
    std::vector<Check> _expected;
    size_t _nextExpected = 0;
    std::optional<size_t> _strayedAt;
};
