#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/FieldBuilder.h"

namespace Engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
// If/IfNot test bools and triggers; Greater/Less ints and floats; Equals/NotEqual ints.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameter {
    std::string name;
    int32_t id = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorCondition {
    int32_t parameter = 0;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    int32_t destination = 0;  // hash of the state name
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalised time of the source state
};

struct AnimatorState {
    std::string name;
    int32_t nameHash = 0;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1;
    std::vector<AnimatorTransition> transitions;
    // Each animator makes its own hooks from these.
    std::vector<std::function<std::unique_ptr<StateMachineBehaviour>()>> behaviours;
};

struct AnimatorLayer {
    std::string name;
    int32_t defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;

    // Index of the state with that name hash, or -1.
    int FindState(int32_t nameHash) const;
};

// A state machine asset: parameters and layers of states. Shared, never changed once installed.
class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    const AnimatorParameter* FindParameter(int32_t id) const;

    // Clips are inline records or paths of clip files under the content folder. Null with `error`
    // set when the data does not fit: unknown states, parameters or hook types, conditions that
    // do not suit their parameter.
    static std::shared_ptr<AnimatorController> FromDescription(const FieldNode& node, std::string& error);
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

// Controller fields are written in files as the path of the controller file.
template <>
struct FieldTraits<AnimatorControllerPtr> {
    static std::string Read(const FieldNode& n, AnimatorControllerPtr& out, RefResolver&);
    static void Copy(AnimatorControllerPtr& d, const AnimatorControllerPtr& s, const CloneMap&) { d = s; }
};

}  // namespace Engine
