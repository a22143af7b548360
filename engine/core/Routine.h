#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

class Component;
struct RoutineState;

// A routine: a C++20 coroutine owned by a component and resumed by the frame loop.
// Write it as a member function returning Routine and start it with Component::StartRoutine.
class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        // Kept for the scheduler, which reports it with the routine's owner.
        void unhandled_exception() { exception = std::current_exception(); }
        std::exception_ptr exception;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over to the scheduler.
    Handle Release() {
        Handle h = _handle;
        _handle = {};
        return h;
    }

private:
    Handle _handle;
};

enum class RoutineWait { None, Frame, Seconds, Until, While, Other };

struct RoutineState {
    Routine::Handle handle;
    Ref<Component> owner;
    RoutineWait wait = RoutineWait::None;
    uint64_t waitFrame = 0;
    double waitUntil = 0;
    std::function<bool()> condition;
    bool done = false;
    bool running = false;
    bool stopRequested = false;
    std::vector<std::weak_ptr<RoutineState>> waiters;
    std::weak_ptr<RoutineState> self;
};

// A started routine; awaiting it waits until it has ended (or was stopped).
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> state) : _state(std::move(state)) {}

    bool IsRunning() const { return _state && !_state->done; }
    bool IsDone() const { return !_state || _state->done; }
    explicit operator bool() const { return _state != nullptr; }
    const std::shared_ptr<RoutineState>& State() const { return _state; }

    bool await_ready() const noexcept { return IsDone(); }
    void await_suspend(Routine::Handle awaiting) const;
    void await_resume() const noexcept {}

private:
    std::shared_ptr<RoutineState> _state;
};

// No wait ends in the frame it began in.
struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

// Resume in the next frame.
struct WaitFrame : WaitBase {
    void await_suspend(Routine::Handle h) const;
};

// Resume once the given scaled seconds have passed (never in the same frame).
struct WaitSeconds : WaitBase {
    explicit WaitSeconds(float s) : seconds(s) {}
    float seconds;
    void await_suspend(Routine::Handle h) const;
};

// Resume in the first later frame in which the condition holds.
struct WaitUntil : WaitBase {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    void await_suspend(Routine::Handle h);
};

// Resume in the first later frame in which the condition no longer holds.
struct WaitWhile : WaitBase {
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    void await_suspend(Routine::Handle h);
};

}  // namespace Engine
