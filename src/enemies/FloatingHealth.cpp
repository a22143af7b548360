/*
 * Projects a raised world point onto the screen each frame and eases the bar toward it, while the
 * stats and colour calls touch only the fill.
 */
#include "src/enemies/FloatingHealth.h"

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"

using namespace Engine;

void FloatingHealth::Describe(FieldBuilder<FloatingHealth>& f) {
    f.Field("movementSpeed", &FloatingHealth::movementSpeed)
        .Field("placementPosition", &FloatingHealth::placementPosition)
        .Field("raise", &FloatingHealth::raise)
        .Field("fillerImage", &FloatingHealth::fillerImage);
}

void FloatingHealth::Start() {
    _mainCamera = Camera::Main();
}

void FloatingHealth::Update() {
    if (!_mainCamera || !placementPosition) return;
    const Vector3 screen =
        _mainCamera->WorldToScreenPoint(placementPosition->Position() + Vector3(0, raise, 0));
    const Canvas* canvas = GetGameObject().GetComponentInParent<Canvas>();
    const float pixelsPerUnit = canvas ? canvas->ScaleFactor() : 1.0f;
    // Turns pixels into canvas units: at a scale factor of 2, pixel 800 becomes 400.
    const Vector2 target = Vector2(screen.x, screen.y) / pixelsPerUnit;
    Transform& transform = GetTransform();
    const Vector3 position = transform.LocalPosition();
    // The clamp keeps a long frame from overshooting: at speed 5, a frame of 0.3 seconds gives
    // 1.5, cut to 1, which lands on the target.
    const float k = Math::Clamp01(movementSpeed * Time::DeltaTime());
    const Vector2 moved = Vector2(position) + (target - Vector2(position)) * k;
    transform.SetLocalPosition({moved.x, moved.y, position.z});
}

void FloatingHealth::UpdateStats(int currentAmount, int totalAmount) {
    if (fillerImage) {
        // The bar empties as the amount grows: 1 of 4 leaves 0.75. Without the casts the integer
        // division would give 0 there.
        fillerImage->SetFillAmount(1.0f -
                                   static_cast<float>(currentAmount) / static_cast<float>(totalAmount));
    }
}

void FloatingHealth::SetPowerColor(const Color& color) {
    if (fillerImage) fillerImage->color = Color::Lerp(color, Color::White(), 0.2f);
}
