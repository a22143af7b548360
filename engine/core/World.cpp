/*
 * Owns the scenes, objects, systems and clock of a run and advances them one frame per Step. A
 * frame moves the clock, lets systems read input, starts components, runs as many fixed steps as
 * the elapsed time holds, then the frame updates, due destructions and scheduled calls, and
 * finally draws. Queued destruction and scene loading wait until after presenting, so the drawn
 * frame is not disturbed. The constructor makes the new world the current one.
 */
#include "engine/core/World.h"

#include <cxxabi.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>

namespace Engine {

namespace {
World* g_current = nullptr;
}

World::World(WorldConfig config) : _config(config), _scheduler(_clock), _templates(*this) {
    g_current = this;
    _allScenes.push_back(std::make_unique<Scene>());
    _persistentScene = _allScenes.back().get();
    _persistentScene->_name = "DontDestroyOnLoad";
    _allScenes.push_back(std::make_unique<Scene>());
    _activeScene = _allScenes.back().get();
    _activeScene->_name = "Untitled";
    _loadedScenes.push_back(_activeScene);
}

World::~World() {
    // Tear down without lifecycle calls: the run is over.
    _updateList.clear();
    _fixedList.clear();
    _objects.clear();
    // Assets may hold what their systems made: let them go first.
    _assets.Clear();
    _waitingSystems.clear();
    _systems.clear();
    // Cleared only if this world is still the current one, so destroying an older world leaves a
    // newer one reachable.
    if (g_current == this) g_current = nullptr;
}

World& World::Current() {
    return *g_current;
}
bool World::Exists() {
    return g_current != nullptr;
}

void World::Step(float realDeltaSeconds) {
    Clock& c = _clock;
    // A 2 s stall advances the game clocks by only a third of a second, while realtime takes the
    // full 2 s. This also limits how many fixed steps one frame must catch up on.
    float raw = std::clamp(realDeltaSeconds, 0.0f, Clock::MaxFrameTime);
    ++c.frameCount;
    c.realtime += realDeltaSeconds;
    c.realDeltaTime = realDeltaSeconds;
    c.unscaledDeltaTime = raw;
    c.unscaledTime += raw;
    c.deltaTime = raw * c.timeScale;
    c.time += c.deltaTime;

    JoinWaitingSystems();
    _frameRunning = true;
    ForEachSystem([&](System& s) { s.BeginFrame(); });
    ProcessAsyncScenes();
    RunStarts();

    _fixedAccumulator += c.deltaTime;
    // Guards against float drift leaving a step out: 0.02 s frames give exactly one step each.
    const double epsilon = 1e-6;
    // A 0.05 s frame with 0.02 s steps runs two and carries 0.01 s over. The test for a positive
    // length prevents an endless loop, since subtracting 0 would never empty the accumulator.
    while (c.fixedDeltaTime > 0 && _fixedAccumulator + epsilon >= c.fixedDeltaTime) {
        _fixedAccumulator -= c.fixedDeltaTime;
        c.inFixedStep = true;
        Measure(_fixedStepSeconds, [&] { RunUpdates(_fixedList, true); });
        ForEachSystem([&](System& s) { s.PhysicsStep(c.fixedDeltaTime); });
        c.inFixedStep = false;
    }
    // The tolerance can let a step run slightly early; the tiny debt is dropped rather than
    // carried on.
    if (_fixedAccumulator < 0) _fixedAccumulator = 0;
    // Components disabled while no step ran (time scale 0) leave holes that must not pile up.
    Compact(_fixedList, true);

    Measure(_frameStepSeconds, [&] { RunUpdates(_updateList, false); });
    // Due targets only move to the destroy queue, which is emptied after Present, so they are
    // still drawn this frame. Entries whose target is already gone are erased with them.
    for (auto& d : _delayedDestroys) {
        if (d.target && c.Reached(d.due)) {
            _destroyQueue.push_back(d.target);
            d.target.Reset();
        }
    }
    std::erase_if(_delayedDestroys, [](const DelayedDestroy& d) { return !d.target; });
    _scheduler.RunDue();

    ForEachSystem([&](System& s) { s.AfterUpdate(); });
    ForEachSystem([&](System& s) { s.Draw(); });
    ForEachSystem([&](System& s) { s.Present(); });

    ProcessDestroyQueue();
    ProcessSingleLoad();
    ForEachSystem([&](System& s) { s.EndFrame(); });
    _frameRunning = false;
    if (_measuring) FinishMeasuring();
}

void World::FinishMeasuring() {
    _lastFrameTimes.clear();
    for (const auto& system : _systems) {
        std::string name = typeid(*system).name();
        // The demangled name is allocated with malloc and must be freed; on failure the raw name
        // stays.
        if (char* readable = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, nullptr)) {
            name = readable;
            std::free(readable);
        }
        auto found = _systemSeconds.find(system.get());
        _lastFrameTimes.push_back({name, found == _systemSeconds.end() ? 0 : found->second * 1000});
    }
    _lastFrameTimes.push_back({"components' physics steps", _fixedStepSeconds * 1000});
    _lastFrameTimes.push_back({"components' frame steps", _frameStepSeconds * 1000});
    // Totals start from zero again, so each list covers one frame.
    _systemSeconds.clear();
    _fixedStepSeconds = _frameStepSeconds = 0;
}

size_t World::NewSystemSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

void World::AddSystem(size_t slot, std::unique_ptr<System> system) {
    // Found at once, so that it is made only once, whenever it joins.
    if (slot >= _systemsBySlot.size()) _systemsBySlot.resize(slot + 1, nullptr);
    _systemsBySlot[slot] = system.get();
    if (_hooksRunning > 0) {
        // Adding to _systems now could move or reorder the list while a hook walks it. The slot
        // pointer stays valid, since moving the unique_ptr does not move the system.
        _waitingSystems.push_back(std::move(system));
        return;
    }
    _systems.push_back(std::move(system));
    SortSystems();
}

void World::JoinWaitingSystems() {
    if (_waitingSystems.empty()) return;
    for (auto& system : _waitingSystems) _systems.push_back(std::move(system));
    _waitingSystems.clear();
    SortSystems();
}

void World::SortSystems() {
    // Systems with equal Order keep the order in which they joined.
    std::stable_sort(_systems.begin(), _systems.end(),
                     [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
}

}  // namespace Engine
