#pragma once

namespace Engine {

class Scene;

// An engine service that takes part in the frame (input, physics, animation, drawing, storage).
// Every hook runs for all systems in ascending Order(); engine systems take their slot from SystemOrder.
class System {
public:
    virtual ~System() = default;
    virtual int Order() const { return 0; }
    // Frame step 1, after the clocks advanced: read input.
    virtual void BeginFrame() {}
    // Once per fixed step, after every component's FixedUpdate.
    virtual void PhysicsStep(float /*fixedDeltaTime*/) {}
    // After the frame steps, routines and delayed calls: animation, tweens.
    virtual void AfterUpdate() {}
    // Draw the scene and the interface; then present it.
    virtual void Draw() {}
    virtual void Present() {}
    // Last of the frame, after end-of-frame destruction and scene changes.
    virtual void EndFrame() {}
    // A scene finished loading and its objects are live.
    virtual void SceneLoaded(Scene& /*scene*/) {}
};

}  // namespace Engine
