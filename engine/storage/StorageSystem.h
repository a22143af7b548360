#pragma once

#include "engine/core/System.h"
#include "engine/core/SystemOrder.h"

namespace Engine {

class World;

// Opens the store the world's configuration names, unless one is open already, and writes the frame's
// changes to it once, at the very end of every frame.
class StorageSystem final : public System {
public:
    explicit StorageSystem(World& world);
    int Order() const override { return SystemOrder::Storage; }
    void EndFrame() override;
};

}  // namespace Engine
