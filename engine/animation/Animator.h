#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/animation/AnimationBinding.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/core/Component.h"

namespace Engine {

// Plays a controller's state machine on its object: parameters by hashed name, one state per layer,
// transitions checked and clips applied once per frame (after the frame steps, in scaled time).
class Animator : public Component {
public:
    float speed = 1;

    static void Describe(FieldBuilder<Animator>& f) {
        f.Field("controller", &Animator::_controller).Field("speed", &Animator::speed);
    }

    const AnimatorControllerPtr& RuntimeAnimatorController() const { return _controller; }
    // Installs a state machine: parameters take its defaults and every layer enters its default state.
    void SetRuntimeAnimatorController(AnimatorControllerPtr controller);

    void SetInteger(std::string_view name, int value) { SetInteger(Hash::StringToId(name), value); }
    void SetInteger(int32_t id, int value);
    int GetInteger(std::string_view name) const { return GetInteger(Hash::StringToId(name)); }
    int GetInteger(int32_t id) const;
    void SetFloat(std::string_view name, float value) { SetFloat(Hash::StringToId(name), value); }
    void SetFloat(int32_t id, float value);
    float GetFloat(std::string_view name) const { return GetFloat(Hash::StringToId(name)); }
    float GetFloat(int32_t id) const;
    void SetBool(std::string_view name, bool value) { SetBool(Hash::StringToId(name), value); }
    void SetBool(int32_t id, bool value);
    bool GetBool(std::string_view name) const { return GetBool(Hash::StringToId(name)); }
    bool GetBool(int32_t id) const;
    // A trigger stays set until a transition that tests it fires (and so consumes it) or it is reset.
    void SetTrigger(std::string_view name) { SetTrigger(Hash::StringToId(name)); }
    void SetTrigger(int32_t id);
    void ResetTrigger(std::string_view name) { ResetTrigger(Hash::StringToId(name)); }
    void ResetTrigger(int32_t id);

    // Switches to the state now, from its start, running its entry hooks. Layer -1: the first layer
    // that has the state.
    void Play(std::string_view stateName, int layer = -1);
    void Play(int32_t stateNameHash, int layer = -1);

    int LayerCount() const { return static_cast<int>(_layers.size()); }
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The clips playing on the layer: 1 while its state has a clip, 0 otherwise.
    int GetCurrentAnimatorClipInfoCount(int layer) const;

    void Awake() override;

    // One frame of `deltaTime` scaled seconds; called by the animation system.
    void Tick(float deltaTime);

private:
    struct ParameterValue {
        AnimatorParameterType type = AnimatorParameterType::Float;
        int intValue = 0;
        float floatValue = 0;
        bool boolValue = false;
    };
    struct LayerPlayback {
        int state = -1;
        float time = 0;
        // The layer's hooks, per state.
        std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> hooks;
        AnimationBinding binding;
        // The parameter each transition condition tests, found once at install: the any-state
        // transitions' conditions first, then each state's from its start. Null for a parameter the
        // controller does not declare, which is looked up when tested.
        std::vector<const ParameterValue*> conditionValues;
        std::vector<size_t> stateConditionStart;
    };

    void Install();
    bool Switch(int32_t stateNameHash, int layer);
    ParameterValue& Parameter(int32_t id, AnimatorParameterType type);
    const ParameterValue* FindParameter(int32_t id) const;
    void ResolveConditions(LayerPlayback& playback, const AnimatorLayer& layer) const;
    bool Holds(const AnimatorCondition& condition, const ParameterValue* resolved) const;
    float NormalizedTime(int layer) const;
    const AnimatorTransition* ChooseTransition(int layer) const;
    void Enter(int layer, int state);
    void RunHooks(int layer, bool enter);

    AnimatorControllerPtr _controller;
    // What the layers below were built from; differs from _controller until installed.
    AnimatorControllerPtr _installed;
    std::unordered_map<int32_t, ParameterValue> _parameters;
    std::vector<LayerPlayback> _layers;
};

}  // namespace Engine
