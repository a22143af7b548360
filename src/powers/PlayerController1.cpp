/*
 * Moves a navigation-mesh player between checkpoints and times its throwing hands. Update starts a
 * coroutine when the agent reaches an off-mesh link, and _moveAcrossNavMeshesStarted keeps a
 * second one from starting until the crossing ends. A throw runs from PlayThrowAnimation through
 * the timer in Update to PlayReceiveAnimation, which brings the weapon back through a delayed
 * EnableWeapon. Start must have fetched the agent before any of the movement takes effect.
 */
#include "src/powers/PlayerController1.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "src/game/GameplayController.h"

using namespace Engine;

void PlayerController1::Describe(FieldBuilder<PlayerController1>& f) {
    f.Field("boomerangForGameplay", &PlayerController1::boomerangForGameplay)
        .Field("handsAnimator", &PlayerController1::handsAnimator)
        .Field("weaponInHand", &PlayerController1::weaponInHand)
        .Field("timeToResetHands", &PlayerController1::timeToResetHands)
        .Field("baseSpeed", &PlayerController1::baseSpeed)
        .Field("deathSound", &PlayerController1::deathSound)
        .Field("checkPointsManager", &PlayerController1::checkPointsManager);
}

void PlayerController1::Start() {
    _audioSource = GetComponent<AudioSource>();
    _agent = GetComponent<NavMeshAgent>();
    if (_agent) _agent->SetUpdateRotation(false);
    if (GameplayController* game = GameplayController::Instance())
        checkPointsManager = game->checkPointsManager;
}

void PlayerController1::OnEnable() {
    RefreshWeapon();
}

void PlayerController1::Update() {
    float speedSquared = 0;
    if (_agent) {
        if (_agent->IsOnOffMeshLink() && !_moveAcrossNavMeshesStarted) {
            // Set before the start, because a link of no length lets the routine finish without
            // waiting and clear the flag; setting it afterwards could leave the player marked as
            // crossing.
            _moveAcrossNavMeshesStarted = true;
            StartRoutine(MoveAcrossNavMeshLinkRoutine());
        } else {
            _agent->SetSpeed(baseSpeed);
        }
        speedSquared = glm::dot(_agent->Velocity(), _agent->Velocity());
    }
    // The threshold is a squared speed, so 0.01 means 0.1 units per second. A crossing counts as
    // running whatever velocity the agent reports, since the routine moves the transform itself.
    isPlayerRunning = speedSquared > 0.01f ? true : _moveAcrossNavMeshesStarted;
    if (throwInitiated) {
        // The limit is tested before time is added, so the catch comes one Update after it is
        // reached. With a limit of 0.5 and frames of 0.2 the timer goes 0.2, 0.4, 0.6 and the
        // fourth Update fires.
        if (timePassedFromThrow >= timeToResetHands) {
            throwInitiated = false;
            timePassedFromThrow = 0;
            PlayReceiveAnimation();
        } else {
            timePassedFromThrow += Time::DeltaTime();
        }
    }
    // The animator receives the squared speed: 3 units per second arrives as 9, and its thresholds
    // must allow for that.
    if (_agent && _agent->Enabled() && handsAnimator) handsAnimator->SetFloat(Movement, speedSquared);
}

void PlayerController1::HideThrownWeapons() {
    for (const Ref<GameObject>& weapon : boomerangForGameplay) {
        if (weapon) weapon->SetActive(false);
    }
}

void PlayerController1::RefreshWeapon() {
    HideThrownWeapons();
    if (weaponInHand) weaponInHand->SetActive(true);
    throwInitiated = false;
}

// Arms the timer in Update but leaves the held weapon visible; hiding it is the separate job of
// DisableWeaponInHand.
void PlayerController1::PlayThrowAnimation() {
    if (handsAnimator) handsAnimator->SetTrigger(Throw);
    throwInitiated = true;
}

void PlayerController1::PlayReceiveAnimation() {
    if (handsAnimator) handsAnimator->SetTrigger(Recieve);
    Invoke(&PlayerController1::EnableWeapon, EnableWeaponDelay);
}

void PlayerController1::EnableWeapon() {
    HideThrownWeapons();
    if (weaponInHand && !weaponInHand->ActiveInHierarchy()) weaponInHand->SetActive(true);
}

void PlayerController1::DisableWeaponInHand() {
    if (weaponInHand) weaponInHand->SetActive(false);
}

void PlayerController1::MoveToFirstCheckPoint() {
    if (!checkPointsManager) return;
    Ref<Transform> checkPoint = checkPointsManager->GetCurrentCheckPointTransform();
    if (!checkPoint) return;
    Vector3 p = checkPoint->Position();
    // Keeps the player's own height: a checkpoint at (4, 0, 7) and a player at height 1.1 give (4,
    // 1.1, 7).
    Vector3 target(p.x, GetTransform().Position().y, p.z);
    GetTransform().SetPosition(target);
    checkPointsManager->AssignEnemiesInCurrentCheckPoint();
    if (_agent) {
        _agent->SetDestination(target);
        // The agent is held at the first checkpoint until MoveToNextCheckPoint lifts the stop.
        _agent->SetIsStopped(true);
    }
}

void PlayerController1::MoveToNextCheckPoint() {
    if (_agent && _agent->IsStopped()) _agent->SetIsStopped(false);
    if (!checkPointsManager || !checkPointsManager->HasNextCheckPoint()) return;
    Ref<Transform> checkPoint = checkPointsManager->GetCurrentCheckPointTransform();
    if (_agent && checkPoint) _agent->SetDestination(checkPoint->Position());
    checkPointsManager->AssignEnemiesInCurrentCheckPoint();
}

void PlayerController1::SetPlayerPosition(const Vector3& position, const Quaternion& rotation) {
    // The pose is written while the agent is off, so that it resumes from the new place rather
    // than the old one.
    if (_agent) _agent->SetEnabled(false);
    GetTransform().SetPosition(position);
    GetTransform().SetRotation(rotation);
    if (_agent) _agent->SetEnabled(true);
}

void PlayerController1::PlayPlayerDeathSound() {
    if (!_audioSource) return;
    _audioSource->clip = deathSound;
    _audioSource->Play();
}

Routine PlayerController1::MoveAcrossNavMeshLinkRoutine() {
    Ref<NavMeshAgent> agent = _agent;
    const OffMeshLinkData link = agent->CurrentOffMeshLinkData();
    agent->SetUpdateRotation(false);
    const Vector3 start = GetTransform().Position();
    // The base offset raises the end point so that the transform finishes at its usual height
    // above the mesh.
    const Vector3 end = link.endPos + Vector3(0, 1, 0) * agent->BaseOffset();
    // The pace is the speed at entry over the length. A standing agent has no speed to cross at: it
    // crosses at its own set speed instead, and a link of no length (or no speed at all) is done at once.
    float length = glm::length(end - start);
    float speed = glm::length(agent->Velocity());
    if (speed <= 0) speed = agent->Speed();
    // Pace is the share of the link covered per second: 6 units at speed 3 gives 0.5, a crossing
    // of two seconds.
    float pace = length > 0 && speed > 0 ? speed / length : 0;
    float t = pace > 0 ? 0.0f : 1.0f;
    while (t < 1) {
        GetTransform().SetPosition(start + (end - start) * std::clamp(t, 0.0f, 1.0f));
        t += pace * Time::DeltaTime();
        co_await WaitFrame{};
        // The agent may have been destroyed during the wait, so it is tested before anything below
        // uses it.
        if (!agent) co_return;
    }
    // The loop ends without drawing t = 1, so the exact end is set here.
    GetTransform().SetPosition(end);
    agent->SetUpdateRotation(false);
    // The agent has to be off the link by the time Update sees the flag cleared, or a second
    // crossing would start.
    agent->CompleteOffMeshLink();
    _moveAcrossNavMeshesStarted = false;
}
