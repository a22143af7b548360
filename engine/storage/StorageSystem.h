#pragma once

#include "engine/core/System.h"

namespace Engine {

class World;

// Writes the frame's changes to the stored settings once, at the very end of every frame.
class StorageSystem final : public System {
public:
    explicit StorageSystem(World&) {}
    int Order() const override { return 1000; }
    void EndFrame() override;
};

}  // namespace Engine
