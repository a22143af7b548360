#pragma once

#include <vector>

#include "engine/core/GameObject.h"

// A felled body's last moments, the same every time: it has darkened as it fell (the colour switcher's
// dead colour) and lies still, then its pieces sink into the ground over the last `Seconds` before the
// controller removes it. Only the drawn pieces move, never the rigid bodies, so nothing the physics
// or the game counts changes.
class DeadBodySink : public Engine::Component {
public:
    static constexpr float Seconds = 1;
    // Metres at the body's own scale: deeper than a lying body is thick.
    static constexpr float Depth = 0.8f;

    // Sinking starts after `delay` seconds and lasts `seconds`.
    void Begin(float delay, float seconds);
    // How far the pieces have sunk now, in metres.
    float Sunk() const { return _sunk; }

    void Update() override;

private:
    struct Piece {
        Engine::Ref<Engine::Transform> transform;
        Engine::Vector3 localPosition;
    };

    std::vector<Piece> _pieces;
    float _delay = 0;
    float _seconds = 0;
    float _elapsed = 0;
    float _sunk = 0;
    bool _begun = false;
};
