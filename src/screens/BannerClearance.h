#pragma once

#include "engine/core/GameObject.h"

// Lifts a widget that sits at the bottom of the screen clear of a banner ad. The banner keeps its size
// in points while the interface scales with the screen, so on a short screen (a phone on its side, a
// small window) it would cover the power buttons and leave no way to change power.
class BannerClearance : public Engine::Component {
public:
    // Canvas units kept between the banner's top and the widget's bottom.
    float margin = 16;

    static void Describe(Engine::FieldBuilder<BannerClearance>& f) {
        f.Field("margin", &BannerClearance::margin);
    }

    void Update() override;

private:
    // How far the widget stands above where it was placed, in canvas units.
    float _lift = 0;
};
