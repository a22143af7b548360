/*
 * Keeps an enemy's settings and its state in one component, and hands them to the behaviours that
 * act on them. The walking and firing behaviours copy radii, layer and weapon objects through the
 * getters, then wait in their routines until the enemy reports itself ready. The hit count has a
 * getter but no setter, while the dead, ready and can-hit flags can also be set from outside the
 * class.
 */
#pragma once

#include <cstdint>

#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Ragdoll.h"
#include "src/powers/Orb.h"

class AnimationManager;
class PowerColorSwitcher;
class EnemySoundsManager;
class FloatingHealth;
class UIManager;
class PowerSelection;
class IBehaviour;

// The heart of every enemy: its hits, its fall into the ragdoll and getting up, its death, its power
// and the tuning that its behaviour reads.
class EnemyController final : public Engine::Component {
public:
    enum class BehaviourType : int32_t { Idle = 0, WalkingBehaviour = 1, FiringBehaviour = 2 };
    using PowersType = Orb::PowersType;

    // The thrust that throws a felled body upward and toward its back, as a velocity change.
    static constexpr float KnockUp = 30;
    static constexpr float KnockBack = 20;
    static constexpr int StrongGestureEvery = 3;
    static constexpr float BossReactionPause = 0.5f;
    static constexpr float StandUpPause = 1;
    static constexpr float FallLandsAfter = 0.6f;

    // The leading :: names the global type, since the getter of the same name hides it inside this
    // class.
    Engine::Ref<::AnimationManager> animationManager;
    Engine::Ref<Engine::Ragdoll> ragdoll;
    PowersType powerType = PowersType::Fire;
    bool randomizePowerOnStart = false;
    Engine::Ref<PowerColorSwitcher> colorSwitcher;
    Engine::Ref<EnemySoundsManager> soundsManager;
    Engine::Ref<UIManager> myScriptComponent;
    Engine::Ref<::PowerSelection> powerSelection;
    int32_t hitStrength = 1;
    float standUpInSeconds = 5;
    float deathInSeconds = 2.5f;
    // The walking behaviour takes this agent once and keeps it, so a later replacement does not
    // reach a behaviour that already has one.
    Engine::Ref<Engine::NavMeshAgent> navigationAgent;
    BehaviourType agentBehaviour = BehaviourType::Idle;
    bool canSwitchColorOnHit = false;
    bool isBoss = false;
    Engine::Ref<::FloatingHealth> floatingHealth;
    // May change while the game runs: the walking behaviour compares its copy each frame and reads
    // its settings again once the two differ.
    float detectionRadiusWb = 8;
    bool hasWeapon = false;
    Engine::AnimatorControllerPtr animatorControllerWb;
    Engine::AnimatorControllerPtr animatorControllerWbWeapon;
    float detectionRadiusFb = 10;
    Engine::AnimatorControllerPtr animatorControllerFb;
    Engine::Ref<Engine::GameObject> weaponHolder;
    Engine::Ref<Engine::GameObject> pistolObject;
    Engine::Ref<Engine::GameObject> bulletTemplate;
    Engine::Ref<Engine::Transform> bulletSpawnPoint;
    // In seconds. The firing behaviour waits twice this after noticing the player and once after
    // each attack animation: at 0.5 that is 1 second, then 0.5 after every attack.
    float fireDelay = 0.5f;
    Engine::LayerMask playerLayer;
    Engine::AnimatorControllerPtr animatorControllerIdle;
    Engine::Ref<Engine::GameObject> Help;

    static void Describe(Engine::FieldBuilder<EnemyController>& f);

    void Start() override;
    // Developer keys: D hits the enemy, S gets it up.
    void Update() override;

    void Death();
    void SetPower(PowersType power);
    // The power an enemy takes in place of one the player has not unlocked.
    static PowersType PlayablePower(PowersType power);
    void UpdatePowerColor();
    void RandomPowerSwitch();
    void EnableHealthBar();
    void DisableHealthBar();
    Engine::Routine StandUpRoutine();
    Engine::Routine DeadRoutine();
    void AssignValues();
    void AssignControllerReference();
    void RemoveControllerReference();

    float DetectionRadiusWb() const { return detectionRadiusWb; }
    float DetectionRadiusFb() const { return detectionRadiusFb; }
    Engine::GameObject* BulletTemplate() const { return bulletTemplate.Get(); }
    Engine::Transform* BulletSpawnPoint() const { return bulletSpawnPoint.Get(); }
    float FireDelay() const { return fireDelay; }
    Engine::GameObject* PistolObject() const { return pistolObject.Get(); }
    Engine::GameObject* WeaponObject() const { return weaponHolder.Get(); }
    bool HasWeapon() const { return hasWeapon; }
    Engine::LayerMask PlayerLayer() const { return playerLayer; }
    Engine::NavMeshAgent* Agent() const { return navigationAgent.Get(); }
    PowersType PowerType() const { return powerType; }
    ::AnimationManager* AnimationManager() const { return animationManager.Get(); }
    int32_t HitCount() const { return _hitCount; }

    // The firing routine looks at this before each shot and ends when it is true.
    bool IsDead() const { return _isDead; }
    void SetIsDead(bool dead) { _isDead = dead; }
    // The walking and firing routines read this only before they begin, so turning it false later
    // does not halt one that is past that wait; StopAction does.
    bool IsReadyToPerform() const { return _isReadyToPerform; }
    void SetIsReadyToPerform(bool ready) { _isReadyToPerform = ready; }
    bool CanHit() const { return _canHit; }
    void SetCanHit(bool canHit) { _canHit = canHit; }

    bool IsIdleBehaviour() const { return agentBehaviour == BehaviourType::Idle; }
    bool IsWalkingBehaviour() const { return agentBehaviour == BehaviourType::WalkingBehaviour; }
    bool IsFiringBehaviour() const { return agentBehaviour == BehaviourType::FiringBehaviour; }
    bool IsWalkingAndWeaponBehaviour() const { return IsWalkingBehaviour() && hasWeapon; }
    // Differs from the method above for an enemy that does not walk: with hasWeapon set, an idle
    // one gets false there and true here.
    bool IsWalkingOrWeaponBehaviour() const { return IsWalkingBehaviour() || hasWeapon; }

private:
    // Installs the behaviour kind's state machine and adds its behaviour when the object has none.
    void SetUpBehaviour();
    IBehaviour* Behaviour() const;
    void Resume();
    void HapticPulse();
    void ShowHelp(bool shown);

    int32_t _hitCount = 0;
    bool _isDead = false;
    bool _isReadyToPerform = false;
    bool _canHit = true;
};

// The pairs are typed by hand, so a new kind has to be added here and in the enum with the same
// number.
inline Engine::EnumNames DescribeEnum(EnemyController::BehaviourType) {
    return {{"Idle", 0}, {"WalkingBehaviour", 1}, {"FiringBehaviour", 2}};
}
