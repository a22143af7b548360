#pragma once

namespace Engine {
class GameObject;
}

// Screens whose buttons are switched off while an advertisement runs give them back when they close.
class PanelButtons {
public:
    PanelButtons() = delete;

    // Makes the first button under `root` (itself included) that shows with it interactable again.
    static void ReenableFirstButton(const Engine::GameObject& root);
};
