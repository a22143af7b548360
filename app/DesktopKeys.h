#pragma once

#include "engine/core/System.h"

namespace Engine {
class World;
}

// Keyboard for the desktop window: keys 1 to 5 press the shown power buttons from left to right,
// Escape pauses (and resumes). The keys tap the buttons like a finger, so the interface handles them
// exactly as it handles a touch.
class DesktopKeys final : public Engine::System {
public:
    explicit DesktopKeys(Engine::World&) {}

    void AfterUpdate() override;
};
