#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "src/enemies/IBehaviour.h"

class EnemyController;
class PlayerController;

// Stays in place and shoots bullets at the player while the player is within reach.
class FiringBehaviour : public Engine::Component, public IBehaviour {
public:
    static constexpr float RadiusTolerance = 0.001f;
    static constexpr float ReadyPause = 0.5f;
    static constexpr float ShotDelay = 0.25f;

    Engine::Ref<EnemyController> enemyController;
    float detectionRadius = 3;
    Engine::LayerMask playerLayer;
    Engine::Ref<Engine::GameObject> bulletTemplate;
    Engine::Ref<Engine::Transform> bulletSpawnPoint;
    float fireDelay = 0;

    static void Describe(Engine::FieldBuilder<FiringBehaviour>& f);

    void Start() override;
    void Update() override;

    void PerformAction() override;
    void StopAction() override;
    bool PlayerDetected() const;
    void InIt();
    void AssignReferences();
    Engine::Routine FiringBehaviourRoutine();
    Engine::Routine FireRoutine(float delay);

    bool IsRunning() const { return _firingBehaviourRoutine.IsRunning(); }

private:
    Engine::Ref<PlayerController> _playerController;
    // Where the enemy aimed: the muzzle points there at each shot, since the hand holding it sits beside
    // the line from the enemy's middle to the player.
    Engine::Vector3 _aimPoint{0};
    Engine::RoutineHandle _firingBehaviourRoutine;
    Engine::RoutineHandle _fireRoutine;
};
