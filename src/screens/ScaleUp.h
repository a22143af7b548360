#pragma once

#include "engine/core/GameObject.h"

// Grows (or shrinks) its object from `fromScale` toward `toScale`, covering a share of the remaining
// difference each frame: the scale-in of panels and buttons.
class ScaleUp : public Engine::Component {
public:
    Engine::Vector3 fromScale{0};
    Engine::Vector3 toScale{1};
    // Share of the remaining difference per second.
    float speed = 10;

    static void Describe(Engine::FieldBuilder<ScaleUp>& f) {
        f.Field("fromScale", &ScaleUp::fromScale)
            .Field("toScale", &ScaleUp::toScale)
            .Field("speed", &ScaleUp::speed);
    }

    void Start() override;
    void Update() override;
};
