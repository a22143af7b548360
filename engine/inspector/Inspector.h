#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "engine/core/System.h"
#include "engine/inspector/InspectorModel.h"

union SDL_Event;

namespace Engine {

class World;

// The developers' in-game inspector on Dear ImGui: F2 shows and hides it in a window. It draws after
// everything else of the frame, takes the pointer and keys while they are over it, and measures the
// frame's timings while shown. Without a drawing surface (headless) it does nothing.
class Inspector final : public System {
public:
    explicit Inspector(World& world);
    ~Inspector() override;
    Inspector(const Inspector&) = delete;
    Inspector& operator=(const Inspector&) = delete;

    // After every other system's drawing (the scene, the interface, ad overlays).
    int Order() const override { return 1000000; }
    void Draw() override;

    bool IsShown() const { return _shown; }
    void SetShown(bool shown);
    // False when there was no surface to draw on.
    bool IsReady() const { return _ready; }
    InspectorModel& Model() { return _model; }

private:
    // True when the event was for the inspector and must not reach the game.
    bool Take(const SDL_Event& event);

    World& _world;
    InspectorModel _model;
    bool _ready = false;
    bool _shown = false;
    // Where the last pointer event was, in window points.
    std::optional<Vector2> _pointer;
};

}  // namespace Engine
