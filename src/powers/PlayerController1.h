#pragma once

#include <cstdint>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hash.h"
#include "engine/navigation/NavMeshAgent.h"
#include "src/levels/CheckPointsManager.h"

// The throwing controller's player: walks its checkpoints on the navigation mesh, crosses off-mesh
// links by its own straight-line interpolation, and animates hands that throw a returning weapon and
// catch it again. Most operations are bound by the scene (widgets, animation events).
class PlayerController1 : public Engine::Component {
public:
    static constexpr float EnableWeaponDelay = 0.3f;
    static inline const int32_t Throw = Engine::Hash::StringToId("Throw");
    static inline const int32_t Recieve = Engine::Hash::StringToId("Recieve");
    static inline const int32_t Movement = Engine::Hash::StringToId("Movement");

    std::vector<Engine::Ref<Engine::GameObject>> boomerangForGameplay;
    Engine::Ref<Engine::Animator> handsAnimator;
    Engine::Ref<Engine::GameObject> weaponInHand;
    float timeToResetHands = 0;
    float baseSpeed = 1;
    Engine::AudioClipPtr deathSound;
    // Taken from the gameplay controller when the scene has one; a scene of its own sets it here.
    Engine::Ref<CheckPointsManager> checkPointsManager;

    static void Describe(Engine::FieldBuilder<PlayerController1>& f);

    bool IsPlayerRunning() const { return isPlayerRunning; }
    bool IsCrossingLink() const { return _moveAcrossNavMeshesStarted; }
    bool ThrowInitiated() const { return throwInitiated; }

    void Start() override;
    void OnEnable() override;
    void Update() override;

    void RefreshWeapon();
    void PlayThrowAnimation();
    void PlayReceiveAnimation();
    void EnableWeapon();
    void DisableWeaponInHand();
    void MoveToFirstCheckPoint();
    void MoveToNextCheckPoint();
    void SetPlayerPosition(const Engine::Vector3& position, const Engine::Quaternion& rotation);
    void PlayPlayerDeathSound();
    Engine::Routine MoveAcrossNavMeshLinkRoutine();

private:
    void HideThrownWeapons();

    Engine::Ref<Engine::AudioSource> _audioSource;
    Engine::Ref<Engine::NavMeshAgent> _agent;
    bool _moveAcrossNavMeshesStarted = false;
    float timePassedFromThrow = 0;
    bool throwInitiated = false;
    bool isPlayerRunning = false;
};
