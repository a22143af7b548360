#include "engine/core/Component.h"

#include "engine/core/World.h"

namespace Engine {

Component::~Component() = default;

Transform& Component::GetTransform() const { return _gameObject->GetTransform(); }

bool Component::IsActiveAndEnabled() const { return _enabled && _enableCalled; }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (!_gameObject->ActiveInHierarchy() || _destroyed) return;
    World& world = _gameObject->GetWorld();
    if (enabled && !_enableCalled) {
        world.EnableComponent(*this);
    } else if (!enabled && _enableCalled) {
        world.DisableComponent(*this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return _gameObject->GetWorld().GetScheduler().Start(*this, std::move(routine));
}

void Component::TrackRoutine(const std::shared_ptr<RoutineState>& state) {
    std::erase_if(_routines, [](const auto& s) { return s->done; });
    _routines.push_back(state);
}

void Component::StopRoutine(const RoutineHandle& routine) {
    if (routine) _gameObject->GetWorld().GetScheduler().Stop(routine.State());
}

void Component::StopAllRoutines() {
    auto routines = std::move(_routines);
    _routines.clear();
    Scheduler& scheduler = _gameObject->GetWorld().GetScheduler();
    for (auto& state : routines) scheduler.Stop(state);
}

void Component::ScheduleCall(std::function<void()> call, float delay) {
    _gameObject->GetWorld().GetScheduler().Schedule(*this, std::move(call), delay);
}

void Component::CancelInvoke() { _gameObject->GetWorld().GetScheduler().CancelCalls(*this); }

bool Component::IsInvoking() const { return _gameObject->GetWorld().GetScheduler().HasCalls(*this); }

}  // namespace Engine
