#include "src/screens/PanelButtons.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

void PanelButtons::ReenableFirstButton(const Engine::GameObject& root) {
    const std::vector<Engine::Button*> buttons = root.GetComponentsInChildren<Engine::Button>();
    if (!buttons.empty()) buttons.front()->SetInteractable(true);
}
