/*
 * Stores one quality choice on a press and lights its face when the stored choice equals its own.
 */
#include "src/screens/QualityOption.h"

#include "engine/ui/UiActions.h"
#include "src/device/GraphicalSettings.h"

void QualityOption::RegisterUiActions() {
    Engine::UiActions::Register<QualityOption>("Choose", &QualityOption::Choose);
}

int32_t QualityOption::StoredChoice() {
    auto profile = GraphicalSettings::StoredOverride();
    // No stored override reads as -1, the same value the automatic option carries, so that option
    // lights.
    return profile ? static_cast<int32_t>(*profile) : -1;
}

void QualityOption::Update() {
    if (face) face->color = StoredChoice() == choice ? chosenColor : otherColor;
}

void QualityOption::Choose() {
    GraphicalSettings::SetQualityChoice(choice);
    // Repaints this face at once; the other options follow in their own Update.
    Update();
}
