#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

class AudioSystem;

// A pressable element: a touch that begins on it and ends on it clicks, which runs `onClick`.
// Its target graphic (the graphic on the same object when not set) is tinted by the button's
// state. A non-interactable button still takes the pointer but ignores it.
class Button final : public Component {
public:
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.55f};
    UiEvent onClick;
    // The sound of a click, by name; empty: silent.
    std::string clickSound = "button";

    static void Describe(FieldBuilder<Button>& f);

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    bool IsPressed() const { return _pressed; }

    // Runs the click now, as a completed touch would; nothing when not interactable or not active.
    void Click();

    // The pointer's part: pressed while a finger that began on it is held over it.
    void SetPressed(bool pressed);

    void OnEnable() override;
    void OnDisable() override;

private:
    Graphic* Target() const;
    void RefreshTint();

    AudioSystem* _audio = nullptr;
    bool _interactable = true;
    bool _pressed = false;
};

}  // namespace Engine
