#pragma once

#include "engine/core/System.h"

namespace Engine {

class World;

// What the engine does when a phone sends the app away and back: going away it saves the stored
// settings and stops drawing; coming back it draws again, and builds the GL resources again when the
// context was lost. The game pauses itself on Input::WentToBackground().
class AppLifecycle final : public System {
public:
    explicit AppLifecycle(World& world);
    // Right after the input of the frame is read.
    int Order() const override { return -90; }
    void BeginFrame() override;

private:
    World& _world;
};

}  // namespace Engine
