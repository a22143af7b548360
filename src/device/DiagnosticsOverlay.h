#pragma once

#include "engine/core/GameObject.h"

// Shows or hides the developer's diagnostics panel (device facts, frame rate); F3 toggles it. Hidden by
// default; the choice holds across scene loads for the rest of the run. The counters sit outside the
// panel so that they keep measuring while it is hidden.
class DiagnosticsOverlay : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> panel;

    static void Describe(Engine::FieldBuilder<DiagnosticsOverlay>& f) {
        f.Field("panel", &DiagnosticsOverlay::panel);
    }

    static bool Shown() { return _shown; }
    static void SetShown(bool shown) { _shown = shown; }

    void Start() override;
    void Update() override;

private:
    void Apply();

    static inline bool _shown = false;
};
