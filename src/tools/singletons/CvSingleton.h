#pragma once

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace Corvane::Tools {

// One instance of T per scene, found in the loaded scenes and never created; the newest copy takes over.
template <class T>
class CvSingleton : public Engine::Component {
public:
    static T* Instance() {
        if (!_instance) _instance = Engine::FindObjectOfType<T>();
        return _instance.Get();
    }
    static void SetInstance(T* instance) { _instance = instance; }

    void Awake() override { Init(); }
    void Start() override { Init(); }

    void Init() {
        if (_instance.Get() == static_cast<T*>(this)) return;
        _instance = static_cast<T*>(this);
    }

private:
    static inline Engine::Ref<T> _instance;
};

}  // namespace Corvane::Tools
