/*
 * Fades a body from the colours it shows to a pair of targets, one for the base and one for the
 * emission. Switching only sets the targets; Update reads the shown colours back from the main
 * renderer, moves them a step and writes the result to that renderer and the other parts. Once
 * both colours are close enough, the renderer is remembered and the work stops until new targets
 * clear it.
 */
#include "src/enemies/PowerColorSwitcher.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"

using namespace Engine;

namespace {

bool Near(const Color& a, const Color& b) {
    const float tolerance = PowerColorSwitcher::ArrivedTolerance;
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

Color Toward(const Color& from, const Color& to, float k) {
    return {from.r + (to.r - from.r) * k, from.g + (to.g - from.g) * k, from.b + (to.b - from.b) * k,
            from.a + (to.a - from.a) * k};
}

}  // namespace

void PowerColorSwitcher::Describe(FieldBuilder<PowerColorSwitcher>& f) {
    f.Field("renderer", &PowerColorSwitcher::renderer)
        .Field("bodyRenderers", &PowerColorSwitcher::bodyRenderers)
        .Field("shiftSpeed", &PowerColorSwitcher::shiftSpeed)
        .Field("fireColor", &PowerColorSwitcher::fireColor)
        .Field("fireEmission", &PowerColorSwitcher::fireEmission)
        .Field("waterColor", &PowerColorSwitcher::waterColor)
        .Field("waterEmission", &PowerColorSwitcher::waterEmission)
        .Field("leafColor", &PowerColorSwitcher::leafColor)
        .Field("leafEmission", &PowerColorSwitcher::leafEmission)
        .Field("thunderColor", &PowerColorSwitcher::thunderColor)
        .Field("thunderEmission", &PowerColorSwitcher::thunderEmission)
        .Field("deadColor", &PowerColorSwitcher::deadColor)
        .Field("testing", &PowerColorSwitcher::testing);
}

void PowerColorSwitcher::Update() {
    Renderer* body = renderer.Get();
    if (!body) return;
    // Arrived colours stay until the next switch, as only this component writes them.
    if (_arrivedOn == body) return;
    const MaterialPropertyBlock& shown = body->PropertyBlock();
    Color color = shown.GetColor(BaseColor);
    Color emission = shown.GetColor(EmissionColor);
    // Each step covers a fraction of what is left, so the colours may near the targets without
    // ever equalling them; the tolerance is what ends the fade.
    if (Near(color, _currentColor) && Near(emission, _currentEmission)) {
        _arrivedOn = body;
        return;
    }
    // At a speed of 5 and a frame of 0.02 seconds, this covers a tenth of the remaining gap.
    const float k = Math::Clamp01(shiftSpeed * Time::DeltaTime());
    color = Toward(color, _currentColor, k);
    emission = Toward(emission, _currentEmission, k);
    // Only this component writes the body's blocks, so setting the two colours in place leaves
    // each block as a copy of the same two entries would.
    body->SetPropertyColor(BaseColor, color);
    body->SetPropertyColor(EmissionColor, emission);
    for (const Ref<Renderer>& part : bodyRenderers) {
        if (!part) continue;
        // The parts take the main renderer's colours instead of fading from their own, which keeps
        // the whole body in step.
        part->SetPropertyColor(BaseColor, color);
        part->SetPropertyColor(EmissionColor, emission);
    }
}

void PowerColorSwitcher::SwitchToStoneColor() {
    SetTargets(StoneColor, StoneColor);
    Log::Info("StoneColor");
}

void PowerColorSwitcher::SetTargets(const Color& color, const Color& emission) {
    _currentColor = color;
    _currentEmission = emission;
    // Without this, a body that had arrived would make Update return early and the new targets
    // would not show.
    _arrivedOn.Reset();
}
