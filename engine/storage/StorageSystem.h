#pragma once

#include "engine/core/System.h"

namespace Engine {

class World;

// Opens the store the world's configuration names, unless one is open already, and writes the frame's
// changes to it once, at the very end of every frame.
class StorageSystem final : public System {
public:
    explicit StorageSystem(World& world);
    int Order() const override { return 1000; }
    void EndFrame() override;
};

}  // namespace Engine
