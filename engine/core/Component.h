#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Engine {

class GameObject;
class Transform;

// Base of everything that lives on a scene object. The frame loop calls the hooks in this order:
// Awake (once, when the object is first active), OnEnable, Start (once, before the first
// FixedUpdate/Update), FixedUpdate, Update, OnDisable, OnDestroy.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;
    const ComponentType& Type() const { return *_type; }
    const std::string& TypeName() const { return _type->name; }

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    // Destroyed and on its way out: lookups no longer find it.
    bool IsDestroyed() const { return _destroyed; }

    template <class T>
    T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Runs the routine to its first wait now; it stops when this object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& routine);
    void StopAllRoutines();

    // Calls the member function after `delay` scaled seconds, unless this component is destroyed first.
    template <class T>
    void Invoke(void (T::*method)(), float delay) {
        T* self = static_cast<T*>(this);
        ScheduleCall([self, method] { (self->*method)(); }, delay);
    }
    void ScheduleCall(std::function<void()> call, float delay);
    void CancelInvoke();
    bool IsInvoking() const;

    void TrackRoutine(const std::shared_ptr<RoutineState>& state);
    // Routines run only while the object is active and the component not destroyed (enabled or not).
    bool MayRunRoutines() const;

private:
    friend class GameObject;
    friend class World;

    GameObject* _gameObject = nullptr;
    const ComponentType* _type = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _enableCalled = false;
    bool _started = false;
    bool _startQueued = false;
    bool _destroyed = false;
    int _updateSlot = -1;
    int _fixedSlot = -1;
    std::vector<std::shared_ptr<RoutineState>> _routines;
};

}  // namespace Engine
