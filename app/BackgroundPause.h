#pragma once

#include "engine/core/System.h"

namespace Engine {
class World;
}

// A phone sending the app away mid-level pauses it, so that the player comes back to the pause panel
// rather than to a level that went on without them. The pause button is tapped like a finger would.
class BackgroundPause final : public Engine::System {
public:
    explicit BackgroundPause(Engine::World&) {}

    void AfterUpdate() override;
};
