#pragma once

#include "engine/core/System.h"
#include "engine/core/SystemOrder.h"

namespace Engine {

class World;

// Writes the frame's changes to the stored settings once, at the very end of every frame.
class StorageSystem final : public System {
public:
    explicit StorageSystem(World&) {}
    int Order() const override { return SystemOrder::Storage; }
    void EndFrame() override;
};

}  // namespace Engine
