/*
 * Runs an enemy from its start through its blows to its removal. Start settles the power, attaches
 * the behaviour and sets it going. Death takes a blow: it halts the behaviour and the navigation
 * agent, shows the reaction, then starts StandUpRoutine, which ends in Resume, or DeadRoutine,
 * which removes the object. The flags _canHit and _isDead decide whether a blow counts, and
 * _isReadyToPerform is lowered from the blow until Resume. Power changes pass through SetPower,
 * which replaces locked powers and repaints.
 */
#include "src/enemies/EnemyController.h"

#include <limits>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "src/enemies/AnimationManager.h"
#include "src/enemies/DeadBodySink.h"
#include "src/enemies/EnemyControllerRef.h"
#include "src/enemies/EnemySoundsManager.h"
#include "src/enemies/FiringBehaviour.h"
#include "src/enemies/FloatingHealth.h"
#include "src/enemies/IdleBehaviour.h"
#include "src/enemies/PowerColorSwitcher.h"
#include "src/enemies/WalkingBehaviour.h"
#include "src/game/GameplayController.h"
#include "src/game/HitFeedback.h"
#include "src/game/PlayerSettings.h"
#include "src/game/StoredKeys.h"
#include "src/game/UIManager.h"
#include "src/powers/PowerSelection.h"

using namespace Engine;
using PowersType = Orb::PowersType;

namespace {

// Declared noreturn so that RequestedPower can end in this call without returning a value after
// it.
[[noreturn]] void OutOfRange(const char* what, int value) {
    throw std::out_of_range(std::string(what) + " " + std::to_string(value) + " is out of range");
}

// Only a stored value of exactly 1 unlocks a power.
bool Unlocked(const StoredKey& key) {
    return key.Get() == 1;
}

// The power asked for when an enemy gets up, before locked powers are replaced.
PowersType RequestedPower(PowersType current, bool high) {
    // Stone is tested before thunder. With stone unlocked, fire, water and leaf enemies ask for
    // stone on a high draw and leaf on a low one, whether or not thunder is unlocked.
    const bool stone = Unlocked(StoredKeys::StonePower);
    const bool thunder = Unlocked(StoredKeys::ThunderPower);
    switch (current) {
        case PowersType::Fire:
            if (stone) return high ? PowersType::Stone : PowersType::Leaf;
            if (thunder) return high ? PowersType::Thunder : PowersType::Leaf;
            return high ? PowersType::Water : PowersType::Leaf;
        case PowersType::Water:
            if (stone) return high ? PowersType::Stone : PowersType::Leaf;
            // Stone is locked whenever this line is reached, so a low draw is turned back into
            // water by PlayablePower and the enemy keeps its power. The same low draw turns a leaf
            // enemy to water.
            if (thunder) return high ? PowersType::Thunder : PowersType::Stone;
            return high ? PowersType::Fire : PowersType::Leaf;
        case PowersType::Leaf:
            if (stone) return high ? PowersType::Stone : PowersType::Leaf;
            if (thunder) return high ? PowersType::Thunder : PowersType::Stone;
            return high ? PowersType::Water : PowersType::Fire;
        case PowersType::Stone:
            if (stone) return high ? PowersType::Stone : PowersType::Leaf;
            return high ? PowersType::Fire : PowersType::Leaf;
        case PowersType::Thunder:
            if (thunder) return high ? PowersType::Leaf : PowersType::Stone;
            return high ? PowersType::Water : PowersType::Leaf;
    }
    OutOfRange("PowersType", static_cast<int>(current));
}

}  // namespace

void EnemyController::Describe(FieldBuilder<EnemyController>& f) {
    f.Field("animationManager", &EnemyController::animationManager)
        .Field("ragdoll", &EnemyController::ragdoll)
        .Field("powerType", &EnemyController::powerType)
        .Field("randomizePowerOnStart", &EnemyController::randomizePowerOnStart)
        .Field("colorSwitcher", &EnemyController::colorSwitcher)
        .Field("soundsManager", &EnemyController::soundsManager)
        .Field("hitStrength", &EnemyController::hitStrength)
        .Field("standUpInSeconds", &EnemyController::standUpInSeconds)
        .Field("deathInSeconds", &EnemyController::deathInSeconds)
        .Field("navigationAgent", &EnemyController::navigationAgent)
        .Field("agentBehaviour", &EnemyController::agentBehaviour)
        .Field("canSwitchColorOnHit", &EnemyController::canSwitchColorOnHit)
        .Field("isBoss", &EnemyController::isBoss)
        .Field("floatingHealth", &EnemyController::floatingHealth)
        .Field("detectionRadiusWb", &EnemyController::detectionRadiusWb)
        .Field("hasWeapon", &EnemyController::hasWeapon)
        .Field("animatorControllerWb", &EnemyController::animatorControllerWb)
        .Field("animatorControllerWbWeapon", &EnemyController::animatorControllerWbWeapon)
        .Field("detectionRadiusFb", &EnemyController::detectionRadiusFb)
        .Field("animatorControllerFb", &EnemyController::animatorControllerFb)
        .Field("weaponHolder", &EnemyController::weaponHolder)
        .Field("pistolObject", &EnemyController::pistolObject)
        .Field("bulletTemplate", &EnemyController::bulletTemplate)
        .Field("bulletSpawnPoint", &EnemyController::bulletSpawnPoint)
        .Field("fireDelay", &EnemyController::fireDelay)
        .Field("playerLayer", &EnemyController::playerLayer)
        .Field("animatorControllerIdle", &EnemyController::animatorControllerIdle)
        .Field("Help", &EnemyController::Help);
}

void EnemyController::Start() {
    myScriptComponent = FindObjectOfType<UIManager>();
    powerSelection = FindObjectOfType<::PowerSelection>();
    _hitCount = 0;
    // The draw goes through SetPower, so a locked power is replaced. Without randomizing, the
    // authored powerType is kept as it is and the repaint below gives it its colour.
    if (randomizePowerOnStart) SetPower(static_cast<PowersType>(Random::Range(0, Orb::PowersCount)));
    _isReadyToPerform = true;
    UpdatePowerColor();
    // The behaviour has to be attached before it can be fetched and started on the next line.
    SetUpBehaviour();
    if (IBehaviour* behaviour = Behaviour()) behaviour->PerformAction();
    if (GameplayController* gameplay = GameplayController::Instance()) gameplay->AddEnemy(this);
    if (isBoss) floatingHealth->UpdateStats(_hitCount, hitStrength);
}

void EnemyController::Update() {
    if (Input::GetKeyDown(KeyCode::D)) Death();
    if (Input::GetKeyDown(KeyCode::S)) StartRoutine(StandUpRoutine());
}

// A repeated call sets the animator controller again but adds no second behaviour of the same
// type. Only a walker's controller depends on hasWeapon.
void EnemyController::SetUpBehaviour() {
    GameObject& self = GetGameObject();
    switch (agentBehaviour) {
        case BehaviourType::FiringBehaviour:
            animationManager->SetAnimatorController(animatorControllerFb);
            if (!self.GetComponent<FiringBehaviour>()) self.AddComponent<FiringBehaviour>();
            return;
        case BehaviourType::WalkingBehaviour:
            animationManager->SetAnimatorController(hasWeapon ? animatorControllerWbWeapon
                                                              : animatorControllerWb);
            if (!self.GetComponent<WalkingBehaviour>()) self.AddComponent<WalkingBehaviour>();
            return;
        case BehaviourType::Idle:
            if (!self.GetComponent<IdleBehaviour>()) self.AddComponent<IdleBehaviour>();
            animationManager->SetAnimatorController(animatorControllerIdle);
            return;
    }
    OutOfRange("BehaviourType", static_cast<int>(agentBehaviour));
}

// Looks the behaviour up by its interface, so callers need not know which kind is attached. They
// test for null, as there may be none before SetUpBehaviour has run.
IBehaviour* EnemyController::Behaviour() const {
    return GetComponent<IBehaviour>();
}

// Takes one blow, fatal or not. With a hitStrength of 3, the first two counted blows lead to
// StandUpRoutine and the third to DeadRoutine.
void EnemyController::Death() {
    Log::Info("hereisDeath");
    ShowHelp(false);
    // A blow that lands between a counted one and Resume is dropped, so one fall costs one hit.
    // The help has been hidden by then even for a dropped blow.
    if (_isDead || !_canHit) return;
    _canHit = false;
    _hitCount += 1;
    if (isBoss) floatingHealth->UpdateStats(_hitCount, hitStrength);
    if (HitFeedback* feedback = HitFeedback::Instance()) feedback->CountedHit(_hitCount >= hitStrength);
    // Stopped before the navigation agent is disabled below, so that StopAction still finds the
    // agent as the behaviour left it.
    if (IBehaviour* behaviour = Behaviour()) behaviour->StopAction();
    Rigidbody* body = ragdoll->RootRigidbody();
    // Clears the body's motion so that the throw further down starts from rest.
    if (body) body->SetVelocity(Vector3(0));
    _isReadyToPerform = false;
    navigationAgent->SetEnabled(false);

    if (soundsManager) soundsManager->PlayHitSound();
    // The fatal blow plays both sounds, the hit and then the death.
    if (_hitCount >= hitStrength && soundsManager) soundsManager->PlayDeathSound();
    // A boss stays on its feet until its last blow, so it gets neither ragdoll nor throw here.
    // Other enemies fall at each counted blow.
    if (isBoss && _hitCount < hitStrength) {
        animationManager->PlayHitAnimation();
    } else {
        animationManager->PlayDeathAnimation();
        ragdoll->Disconnect();
        const Transform& self = GetTransform();
        // A velocity change ignores mass, so heavy and light bodies leave at the same speed, up
        // and backwards from where the enemy faces.
        if (body) body->AddForce(self.Up() * KnockUp - self.Forward() * KnockBack, ForceMode::VelocityChange);
    }

    if (_hitCount >= hitStrength) {
        StartRoutine(DeadRoutine());
        return;
    }
    // A walker that survives a blow gets the largest finite float as its radius, so no distance to
    // the player lies beyond it. Nothing in this class lowers it again.
    if (agentBehaviour == BehaviourType::WalkingBehaviour)
        detectionRadiusWb = std::numeric_limits<float>::max();
    // DeadRoutine gives its own pulse, so a counted blow asks for one pulse on either path.
    HapticPulse();
    StartRoutine(StandUpRoutine());
}

// A boss has not fallen and only waits out its reaction. The others lie for standUpInSeconds,
// change power while still down, then get up. Both paths end in Resume, without which the enemy
// would stay idle and could not be hit.
Routine EnemyController::StandUpRoutine() {
    if (isBoss) {
        // The remainder is zero on multiples of StrongGestureEvery, so a boss changes power on
        // those hits alone, where other enemies may change each time they get up.
        if (_hitCount % StrongGestureEvery == 0) {
            animationManager->PlayStrongGestureAnimation();
            RandomPowerSwitch();
        }
        co_await WaitSeconds(BossReactionPause);
        // The clip count is read after the first pause, so it belongs to the state the animator
        // has reached by then.
        co_await WaitSeconds(animationManager->GetCurrentAnimationTime(0));
    } else {
        co_await WaitSeconds(standUpInSeconds);
        // The enemy's root follows the body to where it lies, so that it gets up there.
        if (Rigidbody* body = ragdoll->RootRigidbody()) {
            // The order matters: the body's world position must be read before its local one is
            // cleared. For a body directly under an unrotated, unscaled root at x = 0 and lying at
            // x = 2, the root moves to 2 and would carry the body to 4; clearing the local
            // position brings it back to 2.
            GetTransform().SetPosition(body->GetTransform().Position());
            body->GetTransform().SetLocalPosition(Vector3(0));
        }
        RandomPowerSwitch();
        co_await WaitSeconds(StandUpPause);
        animationManager->PlayStandingUpAnimation();
        ragdoll->Connect();
        co_await WaitSeconds(animationManager->GetCurrentAnimationTime(0));
        // The limbs are reset after the wait for the animation, not when the ragdoll is connected.
        ragdoll->ResetLimbs();
        ShowHelp(true);
    }
    Resume();
}

// Undoes what Death switched off. The agent and the ready flag come back before PerformAction, so
// that the behaviour does not start with either still off.
void EnemyController::Resume() {
    _canHit = true;
    navigationAgent->SetEnabled(true);
    _isReadyToPerform = true;
    if (IBehaviour* behaviour = Behaviour()) behaviour->PerformAction();
}

Routine EnemyController::DeadRoutine() {
    // Set ahead of the waits, so that Death refuses blows for as long as the body lies there.
    _isDead = true;
    if (isBoss) DisableHealthBar();
    HapticPulse();
    colorSwitcher->SwitchToDeadColor();
    // The thrown body lands about this long after the blow.
    const float landing = std::min(FallLandsAfter, deathInSeconds);
    // It lies still, then sinks over the last moments before it goes.
    if (const float sink = std::min(deathInSeconds - landing, DeadBodySink::Seconds); sink > 0) {
        // With a deathInSeconds of 3 and a landing no later than 2 s, sink is 1 and the pieces go
        // down from 2 s to 3 s. If the enemy is removed no later than it lands, sink is 0 and this
        // is skipped.
        auto* sinking = GetComponent<DeadBodySink>();
        if (!sinking) sinking = GetGameObject().AddComponent<DeadBodySink>();
        sinking->Begin(deathInSeconds - sink, sink);
    }
    co_await WaitSeconds(landing);
    if (soundsManager) soundsManager->PlayFallSound();
    // The two waits add up to deathInSeconds, the same span the sinking was timed by, so the
    // object goes as the pieces reach their full depth.
    co_await WaitSeconds(deathInSeconds - landing);
    // The enemy leaves the gameplay count here and not at the fatal blow, while the pointer is
    // still valid.
    if (GameplayController* gameplay = GameplayController::Instance()) gameplay->RemoveEnemy(this);
    Destroy(&GetGameObject());
}

// Locked stone becomes water; locked thunder becomes stone if that is unlocked, else leaf. Fire,
// water and leaf need no unlocking, so the result never has to be checked a second time.
EnemyController::PowersType EnemyController::PlayablePower(PowersType power) {
    if (power == PowersType::Stone && !Unlocked(StoredKeys::StonePower)) return PowersType::Water;
    if (power == PowersType::Thunder && !Unlocked(StoredKeys::ThunderPower)) {
        return Unlocked(StoredKeys::StonePower) ? PowersType::Stone : PowersType::Leaf;
    }
    return power;
}

void EnemyController::SetPower(PowersType power) {
    powerType = PlayablePower(power);
    UpdatePowerColor();
}

// Paints the enemy in the colour of its power and, on the tutorial levels, also sets the power
// buttons and the selection. An unknown power throws before any button is touched.
void EnemyController::UpdatePowerColor() {
    switch (powerType) {
        case PowersType::Fire:
            colorSwitcher->SwitchToFireColor();
            break;
        case PowersType::Water:
            colorSwitcher->SwitchToWaterColor();
            break;
        case PowersType::Leaf:
            colorSwitcher->SwitchToLeafColor();
            break;
        case PowersType::Stone:
            colorSwitcher->SwitchToStoneColor();
            break;
        case PowersType::Thunder:
            colorSwitcher->SwitchToThunderColor();
            break;
        default:
            OutOfRange("PowersType", static_cast<int>(powerType));
    }
    // Reads the colour back from the switcher, so it has to follow the switch above.
    if (isBoss) floatingHealth->SetPowerColor(colorSwitcher->CurrentColor());
    const int32_t level = GameplayController::SelectedVisualLevel();
    if (level < 1 || level > GameplayController::LastTutorialLevel) return;
    Log::Info(Orb::PowerName(powerType));
    // The tutorial levels hand out the buttons one at a time; on level 3 the enemy decides which.
    const bool fireEnemy = powerType == PowersType::Fire;
    // Level 1 shows fire alone and level 2 fire and water. Level 3 shows fire and leaf against a
    // fire enemy, water and leaf against the others.
    const bool fire = level != 3 || fireEnemy;
    const bool water = level == 2 || (level == 3 && !fireEnemy);
    const bool leaf = level == 3;
    if (myScriptComponent) UIManager::SetActive(myScriptComponent->Firebutton, fire);
    // The selection (and its ring) goes to a button that is shown.
    if (powerSelection) {
        if (fire)
            powerSelection->SetFirePower();
        else
            powerSelection->SetWaterPower();
    }
    if (!myScriptComponent) return;
    UIManager::SetActive(myScriptComponent->Waterbutton, water);
    UIManager::SetActive(myScriptComponent->Leafbutton, leaf);
    // Stone and thunder stay hidden on these levels even if the player has unlocked them.
    UIManager::SetActive(myScriptComponent->Stonebutton, false);
    UIManager::SetActive(myScriptComponent->Thunderbutton, false);
}

void EnemyController::RandomPowerSwitch() {
    if (!canSwitchColorOnHit) return;
    // A draw of 73 is high and 42 is low; exactly 50 counts as low.
    const bool high = Random::Range(0.0f, 100.0f) > 50;
    SetPower(RequestedPower(powerType, high));
}

// The isBoss test comes first, so an ordinary enemy may leave floatingHealth unset.
void EnemyController::EnableHealthBar() {
    if (isBoss && !floatingHealth->GetGameObject().ActiveInHierarchy())
        floatingHealth->GetGameObject().SetActive(true);
}

void EnemyController::DisableHealthBar() {
    if (isBoss && floatingHealth->GetGameObject().ActiveInHierarchy())
        floatingHealth->GetGameObject().SetActive(false);
}

// Fills the references found on the enemy's own object. Of these five, soundsManager is the one
// tested for null before use, so the other four components must be present.
void EnemyController::AssignValues() {
    navigationAgent = GetComponent<NavMeshAgent>();
    colorSwitcher = GetComponent<PowerColorSwitcher>();
    animationManager = GetComponent<::AnimationManager>();
    ragdoll = GetComponent<Ragdoll>();
    soundsManager = GetComponent<EnemySoundsManager>();
}

// Gives the rigid limbs a way back to this controller, so that whatever strikes a limb can find
// the enemy. A reference already there is pointed at this controller again instead of being
// doubled.
void EnemyController::AssignControllerReference() {
    for (Rigidbody* body : GetGameObject().GetComponentsInChildren<Rigidbody>()) {
        GameObject& limb = body->GetGameObject();
        // An object that carries the controller itself can be asked directly and needs no
        // reference.
        if (limb.GetComponent<EnemyController>()) continue;
        auto* reference = limb.GetComponent<EnemyControllerRef>();
        if (!reference) reference = limb.AddComponent<EnemyControllerRef>();
        reference->SetEnemyController(this);
    }
}

void EnemyController::RemoveControllerReference() {
    for (Rigidbody* body : GetGameObject().GetComponentsInChildren<Rigidbody>()) {
        // Takes every reference on a limb, so duplicates go as well.
        for (EnemyControllerRef* reference : body->GetGameObject().GetComponents<EnemyControllerRef>()) {
            DestroyImmediate(reference);
        }
    }
}

void EnemyController::ShowHelp(bool shown) {
    if (Help) Help->SetActive(shown);
}

void EnemyController::HapticPulse() {
    // The setting is read at each pulse, so a change takes effect from the next blow.
    if (PlayerSettings::IsOn(PlayerSettings::Setting::Vibration))
        Device::HapticPulse(HapticKind::RigidImpact);
}
