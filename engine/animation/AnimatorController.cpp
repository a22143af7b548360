/*
 * Builds a controller from JSON and stops at the first thing that does not fit. Data is read from
 * the outside in: controller, layer, state, transition, condition. Each reader returns an error
 * text, empty for success, and callers put the place in front of it on the way out. Parameters
 * must be read before layers, because conditions are checked against them. Missing keys and values
 * of the wrong kind are thrown by the JSON library instead and caught in one place,
 * FromDescription.
 */
#include "engine/animation/AnimatorController.h"

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationAssets.h"
#include "engine/animation/StateMachineBehaviourRegistry.h"
#include "engine/core/Hash.h"

namespace Engine {

int AnimatorLayer::FindState(int32_t nameHash) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].nameHash == nameHash) return static_cast<int>(i);
    }
    return -1;
}

// The first parameter declared wins if two share an id. The pointer leads into the vector, so it
// holds only while no parameter is added; conditions are read after the last one is in.
const AnimatorParameter* AnimatorController::FindParameter(int32_t id) const {
    for (const AnimatorParameter& p : parameters) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

namespace {

using Json = nlohmann::json;

// Hooks of controller files hold plain values; there is no object for a reference to name.
class NoReferences final : public RefResolver {
public:
    GameObject* ResolveObject(const FieldNode&, std::string& error) override {
        error = "state hooks cannot refer to scene objects";
        return nullptr;
    }
};

// The id is the hash of the name, which is also how ReadCondition finds the parameter. Only the
// default of the declared type is read, and the other defaults keep their zero values. A trigger
// reads none, so a "default" given for it is ignored.
std::string ReadParameter(const Json& j, AnimatorParameter& p) {
    p.name = j.at("name").get<std::string>();
    p.id = Hash::StringToId(p.name);
    std::string type = j.at("type").get<std::string>();
    if (type == "float") {
        p.type = AnimatorParameterType::Float;
        p.defaultFloat = j.value("default", 0.0f);
    } else if (type == "int") {
        p.type = AnimatorParameterType::Int;
        // The type of the fallback decides the conversion: a default of 2.7 is cut to 2 here,
        // while a float parameter keeps the fraction.
        p.defaultInt = j.value("default", 0);
    } else if (type == "bool") {
        p.type = AnimatorParameterType::Bool;
        p.defaultBool = j.value("default", false);
    } else if (type == "trigger") {
        p.type = AnimatorParameterType::Trigger;
    } else {
        return "parameter '" + p.name + "': type must be float, int, bool or trigger";
    }
    return {};
}

bool ModeSuits(AnimatorConditionMode mode, AnimatorParameterType type) {
    switch (mode) {
        case AnimatorConditionMode::If:
        case AnimatorConditionMode::IfNot:
            return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        case AnimatorConditionMode::Greater:
        case AnimatorConditionMode::Less:
            return type == AnimatorParameterType::Int || type == AnimatorParameterType::Float;
        case AnimatorConditionMode::Equals:
        case AnimatorConditionMode::NotEqual:
            return type == AnimatorParameterType::Int;
    }
    // Reached only by a mode outside the enum, as the switch covers each named one.
    return false;
}

// The parameter is looked up first because its type decides which modes are allowed. With no
// "mode" the condition means "if", so naming just a float parameter is refused: "if" suits only
// bools and triggers.
std::string ReadCondition(const Json& j, const AnimatorController& controller, AnimatorCondition& c) {
    std::string name = j.at("parameter").get<std::string>();
    c.parameter = Hash::StringToId(name);
    const AnimatorParameter* parameter = controller.FindParameter(c.parameter);
    if (!parameter) return "condition on unknown parameter '" + name + "'";
    static const std::pair<const char*, AnimatorConditionMode> modes[] = {
        {"if", AnimatorConditionMode::If},           {"ifNot", AnimatorConditionMode::IfNot},
        {"greater", AnimatorConditionMode::Greater}, {"less", AnimatorConditionMode::Less},
        {"equals", AnimatorConditionMode::Equals},   {"notEqual", AnimatorConditionMode::NotEqual}};
    std::string mode = j.value("mode", "if");
    bool known = false;
    for (const auto& [modeName, value] : modes) {
        if (mode == modeName) {
            c.mode = value;
            known = true;
        }
    }
    if (!known) return "condition on '" + name + "': unknown mode '" + mode + "'";
    if (!ModeSuits(c.mode, parameter->type))
        return "condition on '" + name + "': mode '" + mode + "' does not suit it";
    // Kept as a float for int parameters too, which holds whole numbers exactly up to 16777216.
    c.threshold = j.value("value", 0.0f);
    return {};
}

// The destination is looked for in the raw JSON list, not in the layer, which is still being
// filled. The first state can therefore lead to the third before that one has been read, and a
// state can lead to itself.
std::string ReadTransition(const Json& j, const AnimatorController& controller, const Json& states,
                           AnimatorTransition& t) {
    std::string to = j.at("to").get<std::string>();
    bool found = false;
    for (const Json& s : states) found = found || s.at("name").get<std::string>() == to;
    if (!found) return "transition to unknown state '" + to + "'";
    t.destination = Hash::StringToId(to);
    // The presence of the key sets the flag, so an exit time of 0 is not the same as none. Without
    // the key, exitTime stays 1 with the flag off.
    if (j.contains("exitTime")) {
        t.hasExitTime = true;
        t.exitTime = j["exitTime"].get<float>();
    }
    for (const Json& c : j.value("conditions", Json::array())) {
        AnimatorCondition condition;
        std::string error = ReadCondition(c, controller, condition);
        if (!error.empty()) return "transition to '" + to + "': " + error;
        t.conditions.push_back(condition);
    }
    return {};
}

std::string ReadBehaviour(const Json& j, AnimatorState& state) {
    std::string type = j.at("type").get<std::string>();
    const StateMachineBehaviourRegistry::Entry* entry = StateMachineBehaviourRegistry::Find(type);
    if (!entry) return "unknown state hook '" + type + "'";
    // Shared, because std::function needs a callable that can be copied and a unique_ptr in the
    // capture would prevent that.
    std::shared_ptr<StateMachineBehaviour> prototype = entry->create();
    if (j.contains("fields")) {
        NoReferences refs;
        std::string error = ReadRecord(FieldNode(&j["fields"]), prototype.get(), entry->fields, refs);
        if (!error.empty()) return "state hook '" + type + "': " + error;
    }
    // The fields are parsed once, into the prototype; each call of this function then clones it,
    // so hooks made from one state do not share data. Holding the entry by pointer works because
    // the registry's map does not move its elements when others are added.
    state.behaviours.push_back([entry, prototype] { return entry->clone(*prototype); });
    return {};
}

std::string ReadState(const Json& j, const AnimatorController& controller, const Json& states,
                      AnimatorState& s) {
    s.name = j.at("name").get<std::string>();
    s.nameHash = Hash::StringToId(s.name);
    s.speed = j.value("speed", 1.0f);
    // Only a missing key gives a state without a clip. Once the key is there, a string is taken as
    // a path and anything else as an inline record, and failing to get a clip from it fails the
    // state.
    if (j.contains("clip")) {
        const Json& clip = j["clip"];
        std::string error;
        if (clip.is_string()) {
            s.clip = AnimationAssets::Clip(clip.get<std::string>(), error);
        } else {
            s.clip = AnimationClip::FromDescription(FieldNode(&clip), error);
        }
        if (!s.clip) return "state '" + s.name + "': clip: " + error;
    }
    for (const Json& t : j.value("transitions", Json::array())) {
        AnimatorTransition transition;
        std::string error = ReadTransition(t, controller, states, transition);
        if (!error.empty()) return "state '" + s.name + "': " + error;
        s.transitions.push_back(std::move(transition));
    }
    for (const Json& b : j.value("behaviours", Json::array())) {
        std::string error = ReadBehaviour(b, s);
        if (!error.empty()) return "state '" + s.name + "': " + error;
    }
    return {};
}

std::string ReadLayer(const Json& j, const AnimatorController& controller, AnimatorLayer& layer) {
    layer.name = j.value("name", "Base Layer");
    const Json& states = j.at("states");
    if (!states.is_array() || states.empty()) return "layer '" + layer.name + "' has no states";
    for (const Json& s : states) {
        AnimatorState state;
        std::string error = ReadState(s, controller, states, state);
        if (!error.empty()) return error;
        // Checked before the state is added, or it would find itself. The comparison is by hash,
        // so two different names with the same hash are refused as well, since a transition could
        // not tell them apart.
        if (layer.FindState(state.nameHash) >= 0) return "state '" + state.name + "' is listed twice";
        layer.states.push_back(std::move(state));
    }
    // Without the key the first state listed is used: with Idle and Run in that order, the layer
    // starts in Idle. The emptiness check above is what makes front() valid.
    std::string defaultState = j.value("defaultState", layer.states.front().name);
    layer.defaultState = Hash::StringToId(defaultState);
    // Thanks to this check, looking up the default state of a layer that was read successfully
    // does not give -1.
    if (layer.FindState(layer.defaultState) < 0) return "unknown default state '" + defaultState + "'";
    for (const Json& t : j.value("anyState", Json::array())) {
        AnimatorTransition transition;
        std::string error = ReadTransition(t, controller, states, transition);
        if (!error.empty()) return "any state: " + error;
        layer.anyStateTransitions.push_back(std::move(transition));
    }
    return {};
}

}  // namespace

// The try covers the whole body, so an exception from a nested reader also ends here as an error
// text, and the half-built controller is released. The node must wrap an nlohmann value, since Raw
// is cast without a check. On success error is left empty by the last ReadLayer.
std::shared_ptr<AnimatorController> AnimatorController::FromDescription(const FieldNode& node,
                                                                        std::string& error) try {
    const Json& json = *static_cast<const Json*>(node.Raw());
    auto controller = std::make_shared<AnimatorController>();
    controller->name = json.value("name", "");
    for (const Json& p : json.value("parameters", Json::array())) {
        AnimatorParameter parameter;
        error = ReadParameter(p, parameter);
        if (!error.empty()) return nullptr;
        controller->parameters.push_back(std::move(parameter));
    }
    const Json& layers = json.at("layers");
    if (!layers.is_array() || layers.empty()) {
        error = "a controller needs at least one layer";
        return nullptr;
    }
    for (const Json& l : layers) {
        AnimatorLayer layer;
        error = ReadLayer(l, *controller, layer);
        if (!error.empty()) return nullptr;
        controller->layers.push_back(std::move(layer));
    }
    return controller;
} catch (const nlohmann::json::exception& e) {
    // A missing key or a value of the wrong kind.
    error = e.what();
    return nullptr;
}

// Null is valid and clears the field. A value that is neither null nor a string leaves the field
// as it was, while a failed load still overwrites it.
std::string FieldTraits<AnimatorControllerPtr>::Read(const FieldNode& n, AnimatorControllerPtr& out,
                                                     RefResolver&) {
    if (n.IsNull()) {
        out.reset();
        return {};
    }
    if (!n.IsString()) return "expected the path of a controller file";
    std::string error;
    out = AnimationAssets::Controller(n.String(), error);
    return error;
}

}  // namespace Engine
