#include "src/screens/PanelButtons.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

using namespace Engine;

namespace {

// Shown whenever `root` is: every object below the root on the way to it is active itself. A panel that
// is being closed is already inactive in the hierarchy, so that cannot be asked.
bool ShownWith(const GameObject& object, const GameObject& root) {
    for (const GameObject* o = &object; o != &root;) {
        if (!o->ActiveSelf()) return false;
        const Transform* parent = o->GetTransform().Parent();
        if (!parent) return false;
        o = &parent->GetGameObject();
    }
    return true;
}

}  // namespace

void PanelButtons::ReenableFirstButton(const GameObject& root) {
    for (Button* button : root.GetComponentsInChildren<Button>(true)) {
        if (!ShownWith(button->GetGameObject(), root)) continue;
        button->SetInteractable(true);
        return;
    }
}
