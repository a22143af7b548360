/*
 * Runs routines and delayed calls against the clock. Start runs a routine at once up to its first
 * wait, and RunDue resumes it when that wait is over. Finish ends a routine and passes control to
 * those awaiting it. Since running code may add to both lists, entries are only marked during a
 * pass and erased after each loop.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/CallbackErrors.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Engine {

Scheduler::~Scheduler() {
    for (auto& state : _routines) {
        // Destroyed directly, because Finish would resume waiting routines in the middle of
        // teardown.
        if (!state->done && state->handle) state->handle.destroy();
        state->done = true;
    }
}

RoutineHandle Scheduler::Start(Component& owner, Routine routine) {
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.Release();
    if (state->handle && !owner.MayRunRoutines()) {
        Log::Warning("cannot start a routine on '" + owner.GetGameObject().Name() +
                     "': the object is not active");
        state->handle.destroy();
        state->handle = {};
    }
    if (!state->handle) {
        state->done = true;
        return RoutineHandle(state);
    }
    state->owner = &owner;
    // Both links are needed before Resume: the first co_await reaches the state through the
    // promise, and awaiting another routine registers `self` with it. The promise's pointer is
    // raw; _routines keeps the state alive.
    state->self = state;
    state->handle.promise().state = state.get();
    _routines.push_back(state);
    owner.TrackRoutine(state);
    Resume(state);
    return RoutineHandle(state);
}

void Scheduler::Stop(const std::shared_ptr<RoutineState>& state) {
    if (!state || state->done) return;
    // A running routine (one that stops itself or its owner) ends at its next wait.
    state->stopRequested = true;
    // Destroying a coroutine that is not suspended is undefined behaviour, so a running one is
    // left for Resume to finish.
    if (!state->running) Finish(state);
}

void Scheduler::Resume(const std::shared_ptr<RoutineState>& state) {
    // The old wait is cleared first, since the body may record a new one before resume() returns.
    state->wait = RoutineWait::None;
    state->condition = nullptr;
    state->running = true;
    state->handle.resume();
    state->running = false;
    // This copy keeps the exception alive after Finish has destroyed the promise that held it.
    if (std::exception_ptr failure = state->handle.promise().exception) {
        state->handle.promise().exception = nullptr;
        try {
            std::rethrow_exception(failure);
        } catch (...) {
            Finish(state);
            CallbackErrors::Report(state->owner.Get(), "routine");
        }
        return;
    }
    if (state->handle.done() || state->stopRequested) Finish(state);
}

void Scheduler::Finish(const std::shared_ptr<RoutineState>& state) {
    if (state->done) return;
    // Set before the frame is destroyed, so that a destructor in it that calls Stop on this
    // routine returns at once.
    state->done = true;
    state->handle.destroy();
    state->handle = {};
    state->condition = nullptr;
    auto waiters = std::move(state->waiters);
    for (auto& weak : waiters) {
        auto waiter = weak.lock();
        if (!waiter || waiter->done || waiter->running || waiter->wait != RoutineWait::Other) continue;
        // A waiter being stopped together with this routine (its owner deactivated or destroyed) ends too.
        if (waiter->stopRequested || !OwnerMayRun(*waiter)) {
            Finish(waiter);
        } else {
            // A waiter goes on immediately, in the same frame, and may in turn finish and wake its
            // own waiters.
            Resume(waiter);
        }
    }
}

bool Scheduler::OwnerMayRun(const RoutineState& s) {
    const Component* owner = s.owner.Get();
    return owner && owner->MayRunRoutines();
}

size_t Scheduler::RoutineCount() const {
    return static_cast<size_t>(
        std::count_if(_routines.begin(), _routines.end(), [](const auto& s) { return !s->done; }));
}

bool Scheduler::IsDue(const RoutineState& s) const {
    // A wait begun in frame 10 is first considered in frame 11.
    if (s.done || s.running || s.waitFrame >= _clock.frameCount) return false;
    switch (s.wait) {
        case RoutineWait::Frame:
            return true;
        case RoutineWait::Seconds:
            return _clock.Reached(s.waitUntil);
        case RoutineWait::Until:
            return s.condition();
        case RoutineWait::While:
            return !s.condition();
        // Other is not polled; Finish of the awaited routine resumes it.
        case RoutineWait::None:
        case RoutineWait::Other:
            return false;
    }
    return false;
}

void Scheduler::RunDue() {
    // Routines started during the loop land beyond this count and are first checked in the next
    // pass.
    size_t count = _routines.size();
    for (size_t i = 0; i < count; ++i) {
        // The list keeps every state alive until the sweep below, but may move while routines run:
        // a state is copied out only for the calls that run one.
        const RoutineState& state = *_routines[i];
        if (state.done) continue;
        // A routine whose owner may not run is ended for good, not paused.
        if (!OwnerMayRun(state)) {
            Finish(std::shared_ptr<RoutineState>(_routines[i]));
            continue;
        }
        if (IsDue(state)) Resume(std::shared_ptr<RoutineState>(_routines[i]));
    }
    std::erase_if(_routines, [](const auto& s) { return s->done; });

    // Counted after the routines ran, so calls they scheduled are looked at in this pass, while
    // those added by a call wait for the next.
    size_t callCount = _calls.size();
    for (size_t i = 0; i < callCount && i < _calls.size(); ++i) {
        DelayedCall& c = _calls[i];
        if (c.cancelled || !c.owner) {
            c.cancelled = true;
            continue;
        }
        if (_clock.Reached(c.due)) {
            // Marked, and call and owner taken out, beforehand: `c` may dangle once the call has
            // run.
            c.cancelled = true;
            auto call = std::move(c.call);  // the call may schedule more and move the vector
            Ref<Component> owner = c.owner;
            try {
                call();
            } catch (...) {
                CallbackErrors::Report(owner.Get(), "Invoke");
            }
        }
    }
    std::erase_if(_calls, [](const DelayedCall& c) { return c.cancelled; });
}

void Scheduler::Schedule(Component& owner, std::function<void()> call, float delay) {
    _calls.push_back(
        DelayedCall{Ref<Component>(&owner), &owner, std::move(call), _clock.time + std::max(0.0f, delay)});
}

void Scheduler::CancelCalls(const Component& owner) {
    for (DelayedCall& c : _calls) {
        // ownerKey is only compared, not dereferenced, so the match does not depend on the Ref
        // still resolving.
        if (c.ownerKey == &owner) c.cancelled = true;
    }
}

bool Scheduler::HasCalls(const Component& owner) const {
    return std::any_of(_calls.begin(), _calls.end(),
                       [&](const DelayedCall& c) { return !c.cancelled && c.ownerKey == &owner && c.owner; });
}

}  // namespace Engine
