#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

// One choice of the graphics quality row: automatic (-1, the device's rating) or a profile
// (0 Low, 1 Medium, 2 High). The chosen one is lit.
class QualityOption : public Engine::Component {
public:
    int32_t choice = -1;
    Engine::Ref<Engine::Image> face;
    Engine::Color chosenColor{1, 0.8f, 0.2f};
    Engine::Color otherColor{0.22f, 0.25f, 0.33f};

    static void Describe(Engine::FieldBuilder<QualityOption>& f) {
        f.Field("choice", &QualityOption::choice)
            .Field("face", &QualityOption::face)
            .Field("chosenColor", &QualityOption::chosenColor)
            .Field("otherColor", &QualityOption::otherColor);
    }
    static void RegisterUiActions();
    // The stored choice as the row shows it; anything out of range is the automatic one.
    static int32_t StoredChoice();

    void Update() override;
    void Choose();
};
