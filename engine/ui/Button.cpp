/*
 * Shows the button's state as a tint on its target graphic and runs `onClick`. SetInteractable,
 * SetPressed and OnEnable end in RefreshTint, so the colour follows the flags, with disabled
 * winning over pressed. Click needs the button interactable and active, and plays its sound
 * through the audio system fetched in OnEnable.
 */
#include "engine/ui/Button.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace Engine {

void Button::Describe(FieldBuilder<Button>& f) {
    f.Field("interactable", &Button::_interactable)
        .Field("targetGraphic", &Button::targetGraphic)
        .Field("normalColor", &Button::normalColor)
        .Field("pressedColor", &Button::pressedColor)
        .Field("disabledColor", &Button::disabledColor)
        .Field("onClick", &Button::onClick);
}

void Button::SetInteractable(bool interactable) {
    _interactable = interactable;
    // Dropped here so that the button does not look pressed when it becomes interactable again.
    if (!interactable) _pressed = false;
    RefreshTint();
}

void Button::Click() {
    if (!_interactable || !IsActiveAndEnabled()) return;
    if (_audio && !clickSound.empty()) _audio->PlayOneShot(clickSound, 0.8f);
    onClick.Invoke();
}

void Button::SetPressed(bool pressed) {
    _pressed = pressed && _interactable;
    RefreshTint();
}

void Button::OnEnable() {
    // Made here rather than at the click: a click comes while the world walks its systems.
    _audio = &GetGameObject().GetWorld().GetSystem<AudioSystem>();
    RefreshTint();
}

void Button::OnDisable() {
    _pressed = false;
    // White multiplies to no change, so the graphic shows its own colour again.
    if (Graphic* target = Target()) target->SetTint(Color::White());
}

Graphic* Button::Target() const {
    if (Graphic* target = targetGraphic.Get()) return target;
    return GetComponent<Graphic>();
}

void Button::RefreshTint() {
    Graphic* target = Target();
    if (!target) return;
    if (!_interactable) {
        target->SetTint(disabledColor);
    } else {
        target->SetTint(_pressed ? pressedColor : normalColor);
    }
}

}  // namespace Engine
