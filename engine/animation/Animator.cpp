/*
 * Plays an animator controller on a game object: each layer runs its own state machine and poses
 * the hierarchy with the current state's clip. Install builds parameters, layers and hooks from
 * the controller and enters the default states. Tick then advances each layer's time, takes at
 * most one transition and applies the clip; Play switches state directly. All state changes go
 * through Enter, which runs the exit and enter hooks. Hooks may replace the controller midway, so
 * code that runs them holds its own pointer and compares it with `_installed` before going on.
 */
#include "engine/animation/Animator.h"

#include <cmath>
#include <string>

#include "engine/animation/internal/AnimationSystem.h"
#include "engine/core/CallbackErrors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {

void Animator::Awake() {
    GetGameObject().GetWorld().GetSystem<AnimationSystem>().Add(*this);
    Install();
}

void Animator::SetRuntimeAnimatorController(AnimatorControllerPtr controller) {
    _controller = std::move(controller);
    Install();
}

// Rebuilds all playback state from `_controller`. Values set on parameters before this are lost,
// and with no controller there are no layers, so queries and Tick find nothing to do.
void Animator::Install() {
    _installed = _controller;
    _parameters.clear();
    // Layers hold pointers into `_parameters`, so clearing the parameters means the layers must go
    // too.
    _layers.clear();
    if (!_installed) return;
    for (const AnimatorParameter& p : _installed->parameters) {
        ParameterValue& v = _parameters[p.id];
        v.type = p.type;
        v.intValue = p.defaultInt;
        v.floatValue = p.defaultFloat;
        v.boolValue = p.defaultBool;
    }
    _layers.resize(_installed->layers.size());
    for (size_t i = 0; i < _layers.size(); ++i) {
        // The parameters have to be filled in by now, since this stores pointers to them.
        ResolveConditions(_layers[i], _installed->layers[i]);
        for (const AnimatorState& state : _installed->layers[i].states) {
            auto& hooks = _layers[i].hooks.emplace_back();
            // Behaviours are made anew for this animator, while the controller itself is shared.
            for (const auto& make : state.behaviours) hooks.push_back(make());
        }
    }
    // Hooks may install another controller; stop if one does.
    AnimatorControllerPtr installing = _installed;
    for (size_t i = 0; i < _layers.size() && _installed == installing; ++i) {
        const AnimatorLayer& layer = installing->layers[i];
        Enter(static_cast<int>(i), layer.FindState(layer.defaultState));
    }
}

// Lays the parameters of all conditions out in one flat list, any-state transitions first, then
// state by state. With 2 any-state conditions, 1 in state 0 and 3 in state 1, the starts are {2,
// 3} and the list has 6 entries. ChooseTransition must walk the conditions in this same order.
void Animator::ResolveConditions(LayerPlayback& playback, const AnimatorLayer& layer) const {
    // Map nodes stay where they are until the next install clears the map.
    auto resolve = [&](const std::vector<AnimatorTransition>& transitions) {
        for (const AnimatorTransition& t : transitions) {
            for (const AnimatorCondition& c : t.conditions)
                playback.conditionValues.push_back(FindParameter(c.parameter));
        }
    };
    resolve(layer.anyStateTransitions);
    for (const AnimatorState& state : layer.states) {
        playback.stateConditionStart.push_back(playback.conditionValues.size());
        resolve(state.transitions);
    }
}

Animator::ParameterValue& Animator::Parameter(int32_t id, AnimatorParameterType type) {
    auto [it, added] = _parameters.try_emplace(id);
    // Only a new parameter takes the setter's type. A declared Float stays Float after SetInteger,
    // so Greater and Less go on reading its float value.
    if (added) it->second.type = type;
    return it->second;
}

const Animator::ParameterValue* Animator::FindParameter(int32_t id) const {
    auto it = _parameters.find(id);
    return it == _parameters.end() ? nullptr : &it->second;
}

void Animator::SetInteger(int32_t id, int value) {
    Parameter(id, AnimatorParameterType::Int).intValue = value;
}
int Animator::GetInteger(int32_t id) const {
    const ParameterValue* v = FindParameter(id);
    return v ? v->intValue : 0;
}
void Animator::SetFloat(int32_t id, float value) {
    Parameter(id, AnimatorParameterType::Float).floatValue = value;
}
float Animator::GetFloat(int32_t id) const {
    const ParameterValue* v = FindParameter(id);
    return v ? v->floatValue : 0;
}
void Animator::SetBool(int32_t id, bool value) {
    Parameter(id, AnimatorParameterType::Bool).boolValue = value;
}
bool Animator::GetBool(int32_t id) const {
    const ParameterValue* v = FindParameter(id);
    return v && v->boolValue;
}
void Animator::SetTrigger(int32_t id) {
    Parameter(id, AnimatorParameterType::Trigger).boolValue = true;
}
void Animator::ResetTrigger(int32_t id) {
    Parameter(id, AnimatorParameterType::Trigger).boolValue = false;
}

void Animator::Play(std::string_view stateName, int layer) {
    if (!Switch(Hash::StringToId(stateName), layer)) {
        Log::Warning("Animator on " + GetGameObject().Name() + ": no state '" + std::string(stateName) + "'");
    }
}

void Animator::Play(int32_t stateNameHash, int layer) {
    if (!Switch(stateNameHash, layer)) {
        Log::Warning("Animator on " + GetGameObject().Name() + ": no state with hash " +
                     std::to_string(stateNameHash));
    }
}

// A negative `layer` searches the layers in order and switches only the first that has the state.
// Entering the state already playing restarts it from time 0.
bool Animator::Switch(int32_t stateNameHash, int layer) {
    for (int i = 0; i < LayerCount(); ++i) {
        if (layer >= 0 && i != layer) continue;
        int state = _installed->layers[static_cast<size_t>(i)].FindState(stateNameHash);
        if (state >= 0) {
            Enter(i, state);
            return true;
        }
    }
    return false;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (layer < 0 || layer >= LayerCount()) return info;
    const LayerPlayback& p = _layers[static_cast<size_t>(layer)];
    const AnimatorState& state =
        _installed->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(p.state)];
    info.shortNameHash = state.nameHash;
    info.speed = state.speed;
    info.length = state.clip ? state.clip->Length() : 0;
    info.loop = state.clip && state.clip->loop;
    info.normalizedTime = NormalizedTime(layer);
    return info;
}

float Animator::NormalizedTime(int layer) const {
    const LayerPlayback& p = _layers[static_cast<size_t>(layer)];
    const AnimatorState& state =
        _installed->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(p.state)];
    const float length = state.clip ? state.clip->Length() : 0;
    // A state with nothing to play has played it all.
    return length > 0 ? p.time / length : 1;
}

int Animator::GetCurrentAnimatorClipInfoCount(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return 0;
    const LayerPlayback& p = _layers[static_cast<size_t>(layer)];
    return _installed->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(p.state)].clip ? 1 : 0;
}

bool Animator::Holds(const AnimatorCondition& c, const ParameterValue* resolved) const {
    ParameterValue none;
    // The stored pointer saves a map lookup for each condition on each tick.
    const ParameterValue* found = resolved ? resolved : FindParameter(c.parameter);
    const ParameterValue& v = found ? *found : none;
    float number = v.type == AnimatorParameterType::Float ? v.floatValue : static_cast<float>(v.intValue);
    switch (c.mode) {
        case AnimatorConditionMode::If:
            return v.boolValue;
        case AnimatorConditionMode::IfNot:
            return !v.boolValue;
        case AnimatorConditionMode::Greater:
            return number > c.threshold;
        case AnimatorConditionMode::Less:
            return number < c.threshold;
        // Equality compares integers, with the threshold rounded to the nearest: 1.9999 counts as
        // 2. A Float parameter's float value plays no part here.
        case AnimatorConditionMode::Equals:
            return v.intValue == static_cast<int>(std::lround(c.threshold));
        case AnimatorConditionMode::NotEqual:
            return v.intValue != static_cast<int>(std::lround(c.threshold));
    }
    return false;
}

// The first transition that is ready wins, so the order in the controller is the priority. One
// without conditions or exit time is ready at once.
const AnimatorTransition* Animator::ChooseTransition(int layer) const {
    const AnimatorLayer& data = _installed->layers[static_cast<size_t>(layer)];
    const LayerPlayback& p = _layers[static_cast<size_t>(layer)];
    const AnimatorState& current = data.states[static_cast<size_t>(p.state)];
    const float normalizedTime = NormalizedTime(layer);
    // `next` walks the resolved parameters alongside the conditions.
    size_t next = 0;
    auto ready = [&](const AnimatorTransition& t) {
        const size_t first = next;
        // Moved on before any early return, so that a transition that fails still leaves `next` at
        // the following one's conditions.
        next += t.conditions.size();
        // The small margin lets through a time that summed frame steps leave just short of the
        // exit time. A state without a clip has normalized time 1, so an exit time up to 1 is met
        // immediately.
        if (t.hasExitTime && normalizedTime + 1e-5f < t.exitTime) return false;
        for (size_t i = 0; i < t.conditions.size(); ++i) {
            if (!Holds(t.conditions[i], p.conditionValues[first + i])) return false;
        }
        return true;
    };
    // Any-state transitions come first but do not re-enter the state they lead to.
    for (const AnimatorTransition& t : data.anyStateTransitions) {
        if (t.destination == current.nameHash) {
            // A skipped transition's conditions still take up places in the list.
            next += t.conditions.size();
            continue;
        }
        if (ready(t)) return &t;
    }
    // The any-state loop ends where state 0's conditions begin, so other states need their own
    // start.
    next = p.stateConditionStart[static_cast<size_t>(p.state)];
    for (const AnimatorTransition& t : current.transitions) {
        if (ready(t)) return &t;
    }
    return nullptr;
}

// The exit hooks run while the old state and time are still in place, the enter hooks after both
// have been replaced.
void Animator::Enter(int layer, int state) {
    AnimatorControllerPtr running = _installed;
    if (_layers[static_cast<size_t>(layer)].state >= 0) RunHooks(layer, false);
    // An exit hook may have installed another controller, which has entered its own states.
    if (_installed != running) return;
    // Looked up only after the exit hooks, since an install clears the layers and would leave an
    // earlier reference dangling.
    LayerPlayback& p = _layers[static_cast<size_t>(layer)];
    p.state = state;
    p.time = 0;
    RunHooks(layer, true);
}

void Animator::RunHooks(int layer, bool enter) {
    AnimatorControllerPtr running = _installed;
    LayerPlayback& p = _layers[static_cast<size_t>(layer)];
    auto& hooks = p.hooks[static_cast<size_t>(p.state)];
    // Taken once, so that each hook of this round gets the same info.
    AnimatorStateInfo info = GetCurrentAnimatorStateInfo(layer);
    // Hooks may install another controller, which drops these hooks.
    Ref<Component> alive(this);
    // `alive` is tested first: once a hook has destroyed this component, its members must not be
    // read. `hooks` belongs to the layers and is gone after another install, so its size comes
    // last.
    for (size_t i = 0; alive && _installed == running && i < hooks.size(); ++i) {
        try {
            if (enter) {
                hooks[i]->OnStateEnter(*this, info, layer);
            } else {
                hooks[i]->OnStateExit(*this, info, layer);
            }
        } catch (...) {
            CallbackErrors::Report(alive.Get(), enter ? "OnStateEnter" : "OnStateExit");
        }
    }
}

void Animator::Tick(float deltaTime) {
    // Catches a `_controller` that was changed without an Install.
    if (_installed != _controller) Install();
    // Also keeps `layer` and the chosen transition valid while hooks run.
    AnimatorControllerPtr running = _installed;
    for (int i = 0; i < LayerCount() && _installed == running; ++i) {
        const AnimatorLayer& layer = running->layers[static_cast<size_t>(i)];
        LayerPlayback& p = _layers[static_cast<size_t>(i)];
        // Both speeds multiply: 0.1 seconds at state speed 2 and animator speed 0.5 add 0.1. The
        // sum is left unwrapped for exit times; the clip wraps it when applied.
        p.time += deltaTime * layer.states[static_cast<size_t>(p.state)].speed * speed;
        const AnimatorTransition* t = ChooseTransition(i);
        // Checked before the triggers are touched, so a transition to a state this layer lacks
        // changes nothing.
        if (t && layer.FindState(t->destination) >= 0) {
            // The transition uses up the triggers it tested.
            for (const AnimatorCondition& c : t->conditions) {
                auto it = _parameters.find(c.parameter);
                if (it != _parameters.end() && it->second.type == AnimatorParameterType::Trigger) {
                    // Cleared before Enter, so a trigger that a hook sets again stays set for the
                    // next test. Bool parameters keep their value.
                    it->second.boolValue = false;
                }
            }
            Enter(i, layer.FindState(t->destination));
            if (_installed != running) return;
        }
        // Read again after a possible Enter: a new state shows its first pose in this same tick.
        // Layers are applied in order, so where two move the same property the later one's value
        // stands.
        const AnimatorState& state = layer.states[static_cast<size_t>(p.state)];
        if (state.clip) state.clip->Apply(GetTransform(), p.time, p.binding);
    }
}

}  // namespace Engine
