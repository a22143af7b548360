/*
 * Links a component to its object's world: enabling and disabling go through the world, routines
 * and delayed calls through its scheduler. SetEnabled records the wish in _enabled and compares it
 * with _enableCalled to see whether the world still has to act. Most methods reach the world
 * through _gameObject, which must be set before they are called.
 */
#include "engine/core/Component.h"

#include "engine/core/World.h"

namespace Engine {

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return _gameObject->GetTransform();
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && _enableCalled;
}

bool Component::MayRunRoutines() const {
    return !_destroyed && _gameObject->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    // Recorded even while the object is inactive, when no hook runs.
    _enabled = enabled;
    if (!_gameObject->ActiveInHierarchy() || _destroyed) return;
    World& world = _gameObject->GetWorld();
    if (enabled && !_enableCalled) {
        // Enabled from an earlier component's Awake while the object is being activated.
        if (!_awoken) {
            // Set before the call, so that a SetEnabled made inside Awake cannot run Awake again.
            _awoken = true;
            Ref<Component> alive(this);
            Awake();
            // Awake may destroy, enable or disable this component or deactivate its object.
            // `alive` is tested first, because the members cannot be read once the component is
            // gone.
            if (!alive || _enableCalled || !_enabled || !_gameObject->ActiveInHierarchy()) return;
        }
        world.EnableComponent(*this);
    } else if (!enabled && _enableCalled) {
        world.DisableComponent(*this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return _gameObject->GetWorld().GetScheduler().Start(*this, std::move(routine));
}

void Component::TrackRoutine(const std::shared_ptr<RoutineState>& state) {
    // Finished routines are dropped at each start, so the list does not keep growing.
    std::erase_if(_routines, [](const auto& s) { return s->done; });
    _routines.push_back(state);
}

void Component::StopRoutine(const RoutineHandle& routine) {
    if (routine) _gameObject->GetWorld().GetScheduler().Stop(routine.State());
}

void Component::StopAllRoutines() {
    // Moved out first, so that the loops below walk a list no other code can change.
    auto routines = std::move(_routines);
    _routines.clear();
    // Marked first, so that ending one cannot resume another of them that waits for it.
    for (auto& state : routines) state->stopRequested = true;
    Scheduler& scheduler = _gameObject->GetWorld().GetScheduler();
    for (auto& state : routines) scheduler.Stop(state);
}

void Component::ScheduleCall(std::function<void()> call, float delay) {
    _gameObject->GetWorld().GetScheduler().Schedule(*this, std::move(call), delay);
}

void Component::CancelInvoke() {
    _gameObject->GetWorld().GetScheduler().CancelCalls(*this);
}

bool Component::IsInvoking() const {
    return _gameObject->GetWorld().GetScheduler().HasCalls(*this);
}

}  // namespace Engine
