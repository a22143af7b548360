/*
 * Compares the panel with one static flag every frame, so SetShown needs no signal to take effect.
 */
#include "src/device/DiagnosticsOverlay.h"

#include "engine/input/Input.h"

using namespace Engine;

void DiagnosticsOverlay::Start() {
    Apply();
}

void DiagnosticsOverlay::Update() {
    if (Input::GetKeyDown(KeyCode::F3)) _shown = !_shown;
    Apply();
}

void DiagnosticsOverlay::Apply() {
    if (panel && panel->ActiveSelf() != _shown) panel->SetActive(_shown);
}
