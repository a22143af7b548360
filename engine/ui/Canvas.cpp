/*
 * Enters the canvas in the UI system while it is enabled, and works out its scale and whether it
 * is a root.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

void Canvas::Describe(FieldBuilder<Canvas>& f) {
    f.Field("sortingOrder", &Canvas::sortingOrder);
}

void Canvas::OnEnable() {
    GetGameObject().GetWorld().GetSystem<UiSystem>().AddCanvas(*this);
}

void Canvas::OnDisable() {
    // The UI system may be absent by now, so it is looked up and checked.
    if (auto* system = GetGameObject().GetWorld().FindSystem<UiSystem>()) system->RemoveCanvas(*this);
}

float Canvas::ScaleFactor() const {
    auto* scaler = GetComponent<CanvasScaler>();
    if (!scaler || !scaler->Enabled()) return 1;
    return scaler->ScaleFactorFor(Vector2(Screen::Width(), Screen::Height()));
}

bool Canvas::IsRoot() const {
    for (Transform* t = GetTransform().Parent(); t; t = t->Parent()) {
        // Canvases that are disabled or inactive are passed over; they do not stop this one from
        // being a root.
        if (auto* canvas = t->GetGameObject().GetComponent<Canvas>(); canvas && canvas->IsActiveAndEnabled())
            return false;
    }
    return true;
}

}  // namespace Engine
