#pragma once

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"

// The boss's health bar: a screen-space bar that trails a point moving with the boss. The bar sits
// directly under a canvas, anchored at the canvas's bottom-left corner, so that its position is the
// screen point in canvas units.
class FloatingHealth : public Engine::Component {
public:
    float movementSpeed = 5;
    Engine::Ref<Engine::Transform> placementPosition;
    Engine::Ref<Engine::Image> fillerImage;

    static void Describe(Engine::FieldBuilder<FloatingHealth>& f);

    void Start() override;
    void Update() override;

    void UpdateStats(int currentAmount, int totalAmount);

private:
    Engine::Ref<Engine::Camera> _mainCamera;
};
