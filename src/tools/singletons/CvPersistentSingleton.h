#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "src/tools/CvTypeName.h"

namespace Corvane::Tools {

// One instance of T for the whole run: found or created on demand, kept across scene loads; any later
// copy removes its scene object before its first frame.
template <class T>
class CvPersistentSingleton : public Engine::Component {
public:
    static T* Instance() {
        if (_instance) return _instance.Get();
        _instance = Engine::FindObjectOfType<T>();
        if (!_instance) {
            Engine::GameObject* object =
                Engine::GameObject::Create("AutoCreated_" + CvTypeName::Of(typeid(T)));
            _instance = object->AddComponent<T>();
        }
        Engine::GameObject& object = _instance->GetGameObject();
        if (object.GetScene() != &object.GetWorld().PersistentScene()) Engine::DontDestroyOnLoad(&object);
        return _instance.Get();
    }
    static void SetInstance(T* instance) { _instance = instance; }

    void Awake() override { Init(); }

    void Start() override {
        if (_instance.Get() != static_cast<T*>(this)) Engine::Destroy(&GetGameObject());
    }

    void Init() {
        if (_instance) return;
        _instance = static_cast<T*>(this);
        Engine::DontDestroyOnLoad(&GetGameObject());
    }

private:
    static inline Engine::Ref<T> _instance;
};

}  // namespace Corvane::Tools
