/*
 * Start sets the first scale once, and Update closes part of the gap to the target each frame.
 */
#include "src/screens/ScaleUp.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"

using namespace Engine;

void ScaleUp::Start() {
    GetTransform().SetLocalScale(fromScale);
}

void ScaleUp::Update() {
    // Clamped so that a long frame lands on the target instead of overshooting: at speed 10, 0.02
    // s covers 0.2 of the gap and 0.5 s all of it.
    const float t = Math::Clamp01(speed * Time::DeltaTime());
    const Vector3 s = GetTransform().LocalScale();
    GetTransform().SetLocalScale(s + (toScale - s) * t);
}
