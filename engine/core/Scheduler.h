#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Engine {

class Component;
struct Clock;

// Runs routines and delayed calls on the world's scaled clock.
class Scheduler {
public:
    explicit Scheduler(const Clock& clock) : _clock(clock) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the routine to its first wait at once.
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(const std::shared_ptr<RoutineState>& state);

    void Schedule(Component& owner, std::function<void()> call, float delay);
    void CancelCalls(const Component& owner);
    bool HasCalls(const Component& owner) const;

    // Resumes every routine whose wait is over, then runs the delayed calls that are due.
    void RunDue();

    // Routines that have not ended yet.
    size_t RoutineCount() const;

private:
    struct DelayedCall {
        Ref<Component> owner;
        const Component* ownerKey;
        std::function<void()> call;
        double due;
        bool cancelled = false;
    };

    bool IsDue(const RoutineState& state) const;
    static bool OwnerMayRun(const RoutineState& state);
    void Resume(const std::shared_ptr<RoutineState>& state);
    void Finish(const std::shared_ptr<RoutineState>& state);

    const Clock& _clock;
    std::vector<std::shared_ptr<RoutineState>> _routines;
    std::vector<DelayedCall> _calls;
};

}  // namespace Engine
