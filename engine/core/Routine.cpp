/*
 * Manages the ownership of coroutine frames and records, at each co_await, what the suspended
 * routine waits for. The await_suspend methods only fill in the RoutineState that the promise
 * points to, so that pointer must be set before the body first runs; the scheduler reads the state
 * later to decide on resuming.
 */
#include "engine/core/Routine.h"

#include "engine/core/World.h"

namespace Engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The frame held so far goes first, or overwriting the handle would leak it.
        if (_handle) _handle.destroy();
        _handle = other._handle;
        other._handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

namespace {
RoutineState& Begin(Routine::Handle h, RoutineWait wait) {
    RoutineState& s = *h.promise().state;
    s.wait = wait;
    s.waitFrame = World::Current().GetClock().frameCount;
    return s;
}
}  // namespace

void RoutineHandle::await_suspend(Routine::Handle awaiting) const {
    RoutineState& s = Begin(awaiting, RoutineWait::Other);
    _state->waiters.push_back(s.self);
}

void WaitFrame::await_suspend(Routine::Handle h) const { Begin(h, RoutineWait::Frame); }

void WaitSeconds::await_suspend(Routine::Handle h) const {
    RoutineState& s = Begin(h, RoutineWait::Seconds);
    s.waitUntil = World::Current().GetClock().time + seconds;
}

void WaitUntil::await_suspend(Routine::Handle h) { Begin(h, RoutineWait::Until).condition = std::move(condition); }

void WaitWhile::await_suspend(Routine::Handle h) { Begin(h, RoutineWait::While).condition = std::move(condition); }

}  // namespace Engine
