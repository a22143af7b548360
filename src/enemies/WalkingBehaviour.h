#pragma once

#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/LayerMask.h"
#include "src/enemies/IBehaviour.h"

class EnemyController;
class PlayerController;

// Walks up to the player once it comes within reach and strikes once in the enemy's life.
class WalkingBehaviour : public Engine::Component, public IBehaviour {
public:
    // The radius changed by more than this is taken over from the controller.
    static constexpr float RadiusTolerance = 0.001f;
    static constexpr float StrikeDelay = 1;
    // Metres in front of the player (at the enemy's own scale) where a walker stops to strike, so that
    // it shows whole in the narrow portrait view; it heads there over the last FinalApproach metres.
    static constexpr float StrikeDistance = 1.8f;
    static constexpr float FinalApproach = 4;

    Engine::Ref<EnemyController> enemyController;
    float detectionRadius = 3;
    Engine::LayerMask playerLayer;
    bool canStartRoutineOnDetection = false;
    bool routineStarted = false;
    bool updateDestination = false;
    bool actionPerformed = false;

    static void Describe(Engine::FieldBuilder<WalkingBehaviour>& f);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    void PerformAction() override;
    void StopAction() override;
    void OnPlayerDeath();
    void OnPlayerRevive();
    bool PlayerDetected() const;
    void InIt();
    void AssignReferences();
    Engine::Routine WalkingBehaviourRoutine();

    // Where the walker heads: the player, and near it the striking point on the player's line of sight.
    Engine::Vector3 Destination() const;

private:
    Engine::Ref<Engine::NavMeshAgent> _agent;
    Engine::Ref<PlayerController> _playerController;
    // Prepared by PerformAction; started when the player is first detected.
    Engine::Routine _walkingBehaviourRoutine;
    Engine::RoutineHandle _runningRoutine;
};
