#pragma once

namespace Engine {

// What a fill tween drives: a filled image's fill amount in [0, 1]. Implemented by components.
class IFillTarget {
public:
    virtual ~IFillTarget() = default;
    virtual float GetFillAmount() const = 0;
    virtual void SetFillAmount(float amount) = 0;
};

}  // namespace Engine
