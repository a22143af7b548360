#pragma once

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"

// The boss's health bar: a framed screen-space bar that trails a point above the boss's head (so it
// always faces the camera) and fills in the boss's power colour. The bar sits directly under a canvas,
// anchored at the canvas's bottom-left corner, so that its position is the screen point in canvas units.
class FloatingHealth : public Engine::Component {
public:
    float movementSpeed = 5;
    Engine::Ref<Engine::Transform> placementPosition;
    // Metres straight up from the placement point.
    float raise = 0;
    Engine::Ref<Engine::Image> fillerImage;

    static void Describe(Engine::FieldBuilder<FloatingHealth>& f);

    void Start() override;
    void Update() override;

    void UpdateStats(int currentAmount, int totalAmount);
    // The fill shows the power's colour, a little lightened so that dark powers read on the frame.
    void SetPowerColor(const Engine::Color& color);

private:
    Engine::Ref<Engine::Camera> _mainCamera;
};
