/*
 * Runs an enemy that shoots from where it stands. PerformAction refreshes the settings copied from
 * the controller and starts the main routine, which waits for readiness and for the player, aims
 * once, then loops through attack animation, shot and pause. Each shot runs in a second routine,
 * so that the bullet leaves partway into the animation while the main routine times its end.
 */
#include "src/enemies/FiringBehaviour.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "src/enemies/AnimationManager.h"
#include "src/enemies/EnemyController.h"
#include "src/game/PlayerController.h"

using namespace Engine;

void FiringBehaviour::Describe(FieldBuilder<FiringBehaviour>& f) {
    f.Field("enemyController", &FiringBehaviour::enemyController);
}

void FiringBehaviour::Start() {
    InIt();
}

void FiringBehaviour::Update() {
    // A changed radius is the only thing watched here, but InIt then refreshes the delay, the
    // layer and the bullet settings along with it.
    if (enemyController && std::abs(enemyController->DetectionRadiusFb() - detectionRadius) > RadiusTolerance)
        InIt();
}

void FiringBehaviour::PerformAction() {
    InIt();
    _firingBehaviourRoutine = StartRoutine(FiringBehaviourRoutine());
}

void FiringBehaviour::StopAction() {
    if (_firingBehaviourRoutine) StopRoutine(_firingBehaviourRoutine);
    _firingBehaviourRoutine = {};
    // The shot has a routine of its own, so one still waiting out its delay would fire after the
    // stop if only the main routine ended.
    if (_fireRoutine) StopRoutine(_fireRoutine);
}

bool FiringBehaviour::PlayerDetected() const {
    return !Physics::OverlapSphere(GetTransform().Position(), detectionRadius, playerLayer,
                                   QueryTriggerInteraction::Collide)
                .empty();
}

void FiringBehaviour::InIt() {
    if (!enemyController) enemyController = GetComponent<EnemyController>();
    if (!enemyController) return;
    if (GameObject* pistol = enemyController->PistolObject()) pistol->SetActive(true);
    bulletTemplate = enemyController->BulletTemplate();
    bulletSpawnPoint = enemyController->BulletSpawnPoint();
    fireDelay = enemyController->FireDelay();
    playerLayer = enemyController->PlayerLayer();
    detectionRadius = enemyController->DetectionRadiusFb();
}

void FiringBehaviour::AssignReferences() {
    enemyController = GetComponent<EnemyController>();
}

Routine FiringBehaviour::FiringBehaviourRoutine() {
    InIt();
    while (!enemyController->IsReadyToPerform()) co_await WaitFrame();
    co_await WaitSeconds(ReadyPause);
    while (!PlayerDetected()) co_await WaitFrame();
    if (!_playerController) _playerController = FindObjectOfType<PlayerController>();
    if (!_playerController) co_return;
    // The aim is taken after this wait, not before it: with a fireDelay of 0.5 the player has one
    // second to move first.
    co_await WaitSeconds(2 * fireDelay);
    // Aimed once: the enemy does not follow the player between shots.
    _aimPoint = _playerController->GetTransform().Position();
    GetTransform().LookAt(_aimPoint);
    AnimationManager* animation = enemyController->AnimationManager();
    for (;;) {
        // Ends the routine rather than pausing it, so a player who leaves and comes back is not
        // shot at until PerformAction runs again.
        if (_playerController->IsDead() || !PlayerDetected() || enemyController->IsDead()) co_return;
        animation->PlayAttackAnimation();
        _fireRoutine = StartRoutine(FireRoutine(ShotDelay));
        co_await WaitSeconds(animation->GetCurrentAnimationTime(0));
        animation->PlayIdleAnimation();
        co_await WaitSeconds(fireDelay);
    }
}

Routine FiringBehaviour::FireRoutine(float delay) {
    co_await WaitSeconds(delay);
    if (!bulletTemplate || !bulletSpawnPoint) co_return;
    bulletSpawnPoint->LookAt(_aimPoint);
    Instantiate(bulletTemplate.Get(), bulletSpawnPoint->Position(), bulletSpawnPoint->Rotation());
}
