/*
 * Keeps an object's active state in step with its parent's and runs the component callbacks that
 * follow from it. AddComponent and RefreshActive keep the same order: Awake once, when the object
 * is first active, then enabling through the World if the component is enabled. Callbacks may
 * destroy or change objects, so handles and flags are checked again after them.
 */
#include "engine/core/GameObject.h"

#include "engine/core/CallbackErrors.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {

GameObject::GameObject(World& world, std::string name, bool live)
    : _world(&world), _name(std::move(name)), _live(live) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) {
    return World::Current().CreateObject(std::move(name));
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshActive();
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("layer " + std::to_string(layer) + " of object '" + _name + "' is not in 0..31");
        return;
    }
    if (layer != _layer) ++_layerChanges;
    _layer = layer;
}

Component* GameObject::AddComponent(const ComponentType& type) {
    // Every object has exactly one transform.
    if (type.type == typeid(Transform)) return _transform;
    std::unique_ptr<Component> component = type.create ? type.create() : nullptr;
    if (!component) return nullptr;
    Component* c = component.get();
    // Set before Awake, which may ask for its object. The type is kept by address, so it must
    // outlive the component.
    c->_gameObject = this;
    c->_type = &type;
    _components.push_back(std::move(component));
    if (_activeInHierarchy) {
        Ref<Component> alive(c);
        // Marked before the call, so that an activation triggered from inside Awake does not run
        // it again.
        c->_awoken = true;
        try {
            c->Awake();
        } catch (...) {
            CallbackErrors::Report(alive.Get(), "Awake");
        }
        // Awake may have destroyed or disabled the component, or switched the object off and on
        // again; _enableCalled prevents a second enable. An Awake that threw is reported and still
        // gets here.
        if (alive && c->_enabled && _activeInHierarchy && !c->_enableCalled) _world->EnableComponent(*c);
    }
    return c;
}

std::vector<Ref<Component>> GameObject::ComponentSnapshot() const {
    std::vector<Ref<Component>> components;
    components.reserve(_components.size());
    for (const auto& c : _components) components.emplace_back(c.get());
    return components;
}

void GameObject::RefreshActive() {
    const GameObject* parent = _transform->Parent() ? &_transform->Parent()->GetGameObject() : nullptr;
    // The parent's flag already sums up the ancestors above it, so looking one level up is enough.
    bool active = _live && !_destroying && _activeSelf && (!parent || parent->_activeInHierarchy);
    if (active == _activeInHierarchy) return;
    _activeInHierarchy = active;
    Ref<GameObject> self(this);

    // Calls may change the hierarchy or this object's state; work from snapshots and recheck.
    for (auto& ref : ComponentSnapshot()) {
        Component* c = ref.Get();
        // A callback that flips the state runs its own RefreshActive, so this older pass stops.
        if (!self || _activeInHierarchy != active) return;
        if (!c || c->_destroyed) continue;
        if (active) {
            if (!c->_awoken) {
                c->_awoken = true;
                try {
                    c->Awake();
                } catch (...) {
                    CallbackErrors::Report(ref.Get(), "Awake");
                }
                if (!ref || !self || !_activeInHierarchy) continue;
            }
            if (c->_enabled && !c->_enableCalled) _world->EnableComponent(*c);
        } else {
            if (c->_enableCalled) _world->DisableComponent(*c);
            // OnDisable may have reactivated the object; then its routines stay.
            if (!self || _activeInHierarchy != active) return;
            if (ref) ref->StopAllRoutines();
        }
    }
    std::vector<Ref<Transform>> children(_transform->Children().begin(), _transform->Children().end());
    for (auto& child : children) {
        if (!self || _activeInHierarchy != active) return;
        // A child that a callback moved to another parent is left out, as this object no longer
        // decides its state.
        if (child && child->Parent() == _transform) child->GetGameObject().RefreshActive();
    }
}

}  // namespace Engine
