#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"

// A component that writes "<object>.<Hook>" to one shared list for every lifecycle call, then runs
// the action set for that hook, so that tests can both read the call order and act inside a call.
class Recorder : public Engine::Component {
public:
    using Action = std::function<void(Recorder&)>;
    Action onAwake, onEnable, onStart, onFixedUpdate, onUpdate, onDisable, onDestroy;
    bool logFrameSteps = true;

    static std::vector<std::string>& Calls();
    // The calls so far, and a fresh list.
    static std::vector<std::string> Take();

    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable", onEnable); }
    void Start() override { Note("Start", onStart); }
    void FixedUpdate() override { Note("FixedUpdate", onFixedUpdate, logFrameSteps); }
    void Update() override { Note("Update", onUpdate, logFrameSteps); }
    void OnDisable() override { Note("OnDisable", onDisable); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }

private:
    void Note(const char* hook, const Action& action, bool log = true);
};
