#pragma once

#include "engine/core/GameObject.h"

// Spins a transform about its own z axis by a fixed angle each frame (a highlight behind a prize).
class Rotator_ : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> trans;
    // Degrees per frame, so the spin follows the frame rate.
    float speed = 0;

    static void Describe(Engine::FieldBuilder<Rotator_>& f) {
        f.Field("trans", &Rotator_::trans).Field("speed", &Rotator_::speed);
    }

    void Start() override;
    void Update() override;
};
