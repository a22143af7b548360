#pragma once

namespace Engine {

// Implemented by components that react to a finger pressed on (and released from) their object's
// collider.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerDown() {}
    // Goes to the object that was pressed, wherever the finger is lifted.
    virtual void OnPointerUp() {}
};

}  // namespace Engine
