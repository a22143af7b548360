/*
 * Walks an enemy up to the player and strikes. PerformAction only builds the routine and arms
 * detection; the physics step starts it once the player is within the radius. The routine sends
 * the agent off and sets updateDestination, so that Update keeps steering while the routine waits
 * for arrival. StopAction disarms and halts all of this, and the player's death and revival reach
 * StopAction and PerformAction through events that are subscribed while the component is enabled.
 */
#include "src/enemies/WalkingBehaviour.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "src/enemies/AnimationManager.h"
#include "src/enemies/EnemyController.h"
#include "src/game/PlayerController.h"

using namespace Engine;

void WalkingBehaviour::Describe(FieldBuilder<WalkingBehaviour>& f) {
    f.Field("enemyController", &WalkingBehaviour::enemyController);
}

void WalkingBehaviour::OnEnable() {
    PlayerController::OnDeath.Add(this, &WalkingBehaviour::OnPlayerDeath);
    PlayerController::OnRevive.Add(this, &WalkingBehaviour::OnPlayerRevive);
}

void WalkingBehaviour::OnDisable() {
    // Takes back the same pairs that OnEnable added, so a disabled enemy is no longer called.
    PlayerController::OnDeath.Remove(this, &WalkingBehaviour::OnPlayerDeath);
    PlayerController::OnRevive.Remove(this, &WalkingBehaviour::OnPlayerRevive);
}

void WalkingBehaviour::Start() {
    InIt();
}

void WalkingBehaviour::Update() {
    if (updateDestination && _playerController && _agent) {
        _agent->SetDestination(Destination());
    }
    if (enemyController && std::abs(enemyController->DetectionRadiusWb() - detectionRadius) > RadiusTolerance)
        InIt();
}

void WalkingBehaviour::FixedUpdate() {
    if (canStartRoutineOnDetection && !routineStarted && PlayerDetected()) {
        // Set before the start, because the routine is moved out on the next line and a later
        // physics step must not start the emptied one.
        routineStarted = true;
        _runningRoutine = StartRoutine(std::move(_walkingBehaviourRoutine));
    }
}

void WalkingBehaviour::PerformAction() {
    InIt();
    _walkingBehaviourRoutine = WalkingBehaviourRoutine();
    canStartRoutineOnDetection = true;
}

void WalkingBehaviour::StopAction() {
    canStartRoutineOnDetection = false;
    updateDestination = false;
    StopRoutine(_runningRoutine);
    _runningRoutine = {};
    _walkingBehaviourRoutine = {};
    if (_agent && _agent->Enabled()) {
        _agent->SetIsStopped(true);
        // Dropping the old path matters to the next run, which waits for HasPath before it plays
        // the walk.
        _agent->ResetPath();
    }
    // FixedUpdate refuses to start a routine while this is set, so the next PerformAction depends
    // on the reset.
    routineStarted = false;
}

void WalkingBehaviour::OnPlayerDeath() {
    StopAction();
}

void WalkingBehaviour::OnPlayerRevive() {
    PerformAction();
}

bool WalkingBehaviour::PlayerDetected() const {
    return !Physics::OverlapSphere(GetTransform().Position(), detectionRadius, playerLayer,
                                   QueryTriggerInteraction::Collide)
                .empty();
}

void WalkingBehaviour::InIt() {
    if (!enemyController) enemyController = GetComponent<EnemyController>();
    if (!enemyController) return;
    // The agent is fetched once and kept, whereas the layer and radius below are read again on
    // each call.
    if (!_agent) _agent = enemyController->Agent();
    playerLayer = enemyController->PlayerLayer();
    detectionRadius = enemyController->DetectionRadiusWb();
    if (GameObject* weapon = enemyController->WeaponObject()) weapon->SetActive(enemyController->HasWeapon());
}

void WalkingBehaviour::AssignReferences() {
    enemyController = GetComponent<EnemyController>();
}

Vector3 WalkingBehaviour::Destination() const {
    const Transform& player = _playerController->GetTransform();
    const float scale = GetTransform().LossyScale().y;
    Vector3 apart = GetTransform().Position() - player.Position();
    apart.y = 0;
    Vector3 ahead = player.Forward();
    ahead.y = 0;
    const float length = glm::length(ahead);
    // Far off, the enemy heads for the player's own position. The last stretch aims in front of
    // the player instead, unless the player faces straight up or down, where the flattened
    // direction is too short to divide by.
    if (glm::length(apart) > FinalApproach * scale || length < 1e-4f) return player.Position();
    // Dividing by the length makes the direction a unit vector, so at a scale of 2 the enemy stops
    // at twice StrikeDistance in front of the player.
    return player.Position() + ahead * (StrikeDistance * scale / length);
}

Routine WalkingBehaviour::WalkingBehaviourRoutine() {
    InIt();
    while (!enemyController->IsReadyToPerform()) co_await WaitFrame();
    while (!PlayerDetected()) co_await WaitFrame();
    enemyController->EnableHealthBar();
    if (!_playerController) _playerController = FindObjectOfType<PlayerController>();
    if (!_playerController || _playerController->IsDead()) {
        Log::Info("Break");
        // Disarmed without a stop: the revive arms it again, and its detection must be able to start it.
        canStartRoutineOnDetection = false;
        routineStarted = false;
        co_return;
    }
    // A stop at a hit or at the player's death holds the agent until it is sent off again.
    _agent->SetIsStopped(false);
    // Set here once by hand, so the wait for a path below does not depend on Update having run
    // first.
    _agent->SetDestination(Destination());
    updateDestination = true;
    while (!_agent->HasPath()) co_await WaitFrame();
    enemyController->AnimationManager()->PlayWalkAnimation();
    while (_agent->RemainingDistance() - _agent->StoppingDistance() > 0) co_await WaitFrame();
    if (_playerController->IsDead()) co_return;
    if (actionPerformed) {
        // Stays with the player without striking again, until the behaviour is stopped.
        for (;;) co_await WaitFrame();
    }
    actionPerformed = true;
    enemyController->AnimationManager()->PlayAttackAnimation();
    // The blow lands this long after the animation starts. A stop during the wait cancels it, as
    // the call below belongs to the same routine.
    co_await WaitSeconds(StrikeDelay);
    if (_playerController) _playerController->Death();
}
