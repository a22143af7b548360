#pragma once

#include "engine/core/GameObject.h"

// Fits the interface to the screen when created: narrow screens (portrait phones) scale the canvases
// by width, wider ones (tablets) by height. A window resized or a phone turned across the switch point
// is fitted again, or a portrait layout scaled by width would push the buttons off a landscape screen.
// Place it after the canvases of its scene.
class ScreenResolutionHandler : public Engine::Component {
public:
    static constexpr double SwitchAspect = 0.69;

    float referenceAspectRatio = 0.66f;  // kept for the scene files; the switch point is SwitchAspect

    static void Describe(Engine::FieldBuilder<ScreenResolutionHandler>& f) {
        f.Field("referenceAspectRatio", &ScreenResolutionHandler::referenceAspectRatio);
    }

    static ScreenResolutionHandler* Instance() { return _instance.Get(); }
    // 0 scales by width, 1 by height.
    static float WeightFor(int width, int height);

    void Awake() override;
    void Update() override;
    void setCanvasScalers();

private:
    static inline Engine::Ref<ScreenResolutionHandler> _instance;
    float _fittedWeight = 0;
};
