#pragma once

#include "engine/core/Math.h"
#include "engine/tween/IFillTarget.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenSystem.h"

namespace Engine {

class GameObject;

// Starts tweens on the current world: each goes from the target's value when its delay is over
// to `to` in `time` scaled seconds, with out-quad easing unless told otherwise.
class Tween {
public:
    static TweenHandle Scale(GameObject* target, const Vector3& to, float time, Axes axes = Axes::All);
    // World position.
    static TweenHandle Move(GameObject* target, const Vector3& to, float time, Axes axes = Axes::All);
    static TweenHandle MoveX(GameObject* target, float x, float time) {
        return Move(target, {x, 0, 0}, time, Axes::X);
    }
    static TweenHandle MoveY(GameObject* target, float y, float time) {
        return Move(target, {0, y, 0}, time, Axes::Y);
    }
    static TweenHandle MoveZ(GameObject* target, float z, float time) {
        return Move(target, {0, 0, z}, time, Axes::Z);
    }
    static TweenHandle MoveLocal(GameObject* target, const Vector3& to, float time, Axes axes = Axes::All);
    static TweenHandle MoveLocalX(GameObject* target, float x, float time) {
        return MoveLocal(target, {x, 0, 0}, time, Axes::X);
    }
    static TweenHandle MoveLocalY(GameObject* target, float y, float time) {
        return MoveLocal(target, {0, y, 0}, time, Axes::Y);
    }
    static TweenHandle MoveLocalZ(GameObject* target, float z, float time) {
        return MoveLocal(target, {0, 0, z}, time, Axes::Z);
    }
    // Local Euler angles in degrees, turned through the numbers (a swing from 10 to 350 goes the long way).
    static TweenHandle Rotate(GameObject* target, const Vector3& eulerTo, float time, Axes axes = Axes::All);
    // The local angle about z, for dials and needles.
    static TweenHandle RotateZ(GameObject* target, float degrees, float time) {
        return Rotate(target, {0, 0, degrees}, time, Axes::Z);
    }
    // A filled image's fill amount; the target must be a component.
    static TweenHandle Fill(IFillTarget& target, float to, float time);

    static void Cancel(int id);
    // Every tween of the object and of the fill targets on it.
    static void Cancel(GameObject* target);
    static bool IsTweening(GameObject* target);
};

}  // namespace Engine
