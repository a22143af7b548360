/*
 * Copies the name of the current power of `fire` into the label on each update, once both
 * references are set.
 */
#include "src/powers/SelectedPowerText.h"

#include "src/powers/Fire.h"

using namespace Engine;

void SelectedPowerText::Describe(FieldBuilder<SelectedPowerText>& f) {
    f.Field("text", &SelectedPowerText::text).Field("fire", &SelectedPowerText::fire);
}

void SelectedPowerText::Update() {
    if (text && fire) text->text = Orb::PowerName(fire->CurrentPower());
}
