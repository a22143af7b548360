#pragma once

#include <list>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"

namespace Engine {

class Scene;
class World;

// A scene object: a name, a layer, an active flag, a transform and components.
class GameObject final : public Object {
public:
    // A new live object at the root of the active scene.
    static GameObject* Create(std::string name = "GameObject");
    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) {
        _name = std::move(name);
        ++Transform::_pathChanges;
    }
    int Layer() const { return _layer; }
    // 0..31; other values are refused with an error line.
    void SetLayer(int layer);
    // Increases whenever any object's layer changes: a cache of who is on which layer checks it.
    static uint64_t LayerChanges() { return _layerChanges; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    // Templates are models for instances; they never take part in the frame.
    bool IsTemplate() const { return !_live; }
    Scene* GetScene() const { return _scene; }
    World& GetWorld() const { return *_world; }

    Transform& GetTransform() const { return *_transform; }

    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AddComponent(ComponentRegistry::TypeOf<T>()));
    }
    Component* AddComponent(const ComponentType& type);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components) {
            if (auto* t = As<T>(c.get()); t && !c->_destroyed) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : _components) {
            if (auto* t = As<T>(c.get()); t && !c->_destroyed) found.push_back(t);
        }
        return found;
    }
    // Depth-first, this object first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy && _live) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : _transform->Children()) {
            if (T* t = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o;
             o = o->_transform->Parent() ? &o->_transform->Parent()->GetGameObject() : nullptr) {
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

private:
    friend class World;
    friend class Transform;
    friend class Component;

    GameObject(World& world, std::string name, bool live);

    // The component as a T, or null. Lookups mostly name the component's own type, which a type compare
    // finds without a dynamic_cast; a final type cannot be anything else.
    template <class T>
    static T* As(Component* c) {
        if constexpr (std::is_base_of_v<Component, T> && !std::is_abstract_v<T>) {
            if (c->_type == &ComponentRegistry::TypeOf<T>()) return static_cast<T*>(c);
            if constexpr (std::is_final_v<T>) return nullptr;
        }
        return dynamic_cast<T*>(c);
    }

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy && _live) return;
        for (T* t : GetComponents<T>()) found.push_back(t);
        for (Transform* child : _transform->Children())
            child->GetGameObject().CollectInChildren(found, includeInactive);
    }

    // Brings the cached hierarchy activity up to date and runs the enable/disable calls it implies.
    void RefreshActive();
    // Handles to the components as they are now, for calls that may add or destroy components.
    std::vector<Ref<Component>> ComponentSnapshot() const;

    World* _world;
    std::string _name;
    int _layer = 0;
    static inline uint64_t _layerChanges = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _live;
    bool _destroying = false;
    Scene* _scene = nullptr;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    std::list<std::unique_ptr<GameObject>>::iterator _slot;
};

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}

}  // namespace Engine

// Field descriptions need the complete object type; every user of components gets them.
#include "engine/core/FieldBuilder.h"
