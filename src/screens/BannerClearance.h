#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "sdk/adnetwork/AdRect.h"

namespace Engine {
class Canvas;
class RectTransform;
}  // namespace Engine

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

    void Start() override;
    void Update() override;

private:
    void Fit(const std::vector<LocalAds::AdRect>& banners, float scale);

    Engine::Ref<Engine::RectTransform> _rect;
    Engine::Ref<Engine::Canvas> _canvas;
    // How far the widget stands above where it was placed, in canvas units.
    float _lift = 0;
    // What the lift was worked out for: it changes only with them.
    std::vector<LocalAds::AdRect> _fittedBanners;
    float _fittedScale = 0;
    int _fittedWidth = 0, _fittedHeight = 0;
    // The banner comes and goes seldom: a look a few times a second follows it.
    double _nextLook = 0;
};
