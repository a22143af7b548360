/*
 * Turns the frame's touches into press and release calls on game objects. A finger that begins
 * over an object is remembered in _pressed until it ends or is cancelled, so the release goes to
 * the object that took the press, wherever the finger is by then.
 */
#include "engine/input/PointerSystem.h"

#include "engine/core/CallbackErrors.h"
#include "engine/core/GameObject.h"
#include "engine/input/IPointerHandler.h"
#include "engine/input/Input.h"

namespace Engine {

namespace {

// Works from a list of references taken beforehand, because a handler may change the object's
// components during the loop. An exception is reported and the remaining components still get
// their call.
template <class Call>
void Notify(GameObject& object, std::string_view callback, Call call) {
    std::vector<Ref<Component>> components;
    for (const auto& c : object.Components()) components.emplace_back(c.get());
    // A handler may destroy or deactivate things; every call re-checks its target.
    for (const Ref<Component>& ref : components) {
        Component* c = ref.Get();
        auto* handler = dynamic_cast<IPointerHandler*>(c);
        if (!handler || !c->IsActiveAndEnabled()) continue;
        try {
            call(*handler);
        } catch (...) {
            CallbackErrors::Report(ref.Get(), callback);
        }
    }
}

}  // namespace

void PointerSystem::BeginFrame() {
    for (int i = 0; i < Input::TouchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        if (t.phase == TouchPhase::Began && _raycaster) {
            if (GameObject* hit = _raycaster(t.position)) {
                _pressed[t.fingerId] = hit;
                Notify(*hit, "OnPointerDown", [](IPointerHandler& h) { h.OnPointerDown(); });
            }
        } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            auto it = _pressed.find(t.fingerId);
            // The finger went down over nothing, so nobody is owed a release.
            if (it == _pressed.end()) continue;
            // Copied out first, as erasing destroys the stored reference. The object may have been
            // destroyed since the press, hence the test before notifying.
            Ref<GameObject> pressed = it->second;
            _pressed.erase(it);
            if (pressed) Notify(*pressed, "OnPointerUp", [](IPointerHandler& h) { h.OnPointerUp(); });
        }
    }
}

}  // namespace Engine
