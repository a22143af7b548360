#include "src/game/PlayerController.h"

#include "src/game/BossLevelMeter.h"
#include "src/game/GameplayController.h"
#include "src/game/UIManager.h"

using namespace Engine;

void PlayerController::Describe(FieldBuilder<PlayerController>& f) {
    f.Field("strength", &PlayerController::strength)
        .Field("checkPointsManager", &PlayerController::checkPointsManager)
        .Field("cameraAnimator", &PlayerController::cameraAnimator);
}

void PlayerController::Start() {
    _isDead = false;
}

void PlayerController::Death() {
    // Bullets still in flight after the fatal hit are ignored, so that a revive gives back exactly one heart.
    if (_isDead) return;
    ShakeCamera();
    strength -= 1;
    if (strength <= 0) {
        _isDead = true;
        OnDeath.Raise();
        Invoke(&PlayerController::GameOver, GameOverDelay);
        return;
    }
    GameplayController* controller = GameplayController::Instance();
    if (controller && controller->UIManager()) controller->UIManager()->PlayBloodEffect();
}

void PlayerController::Revive() {
    strength += 1;
    if (GameplayController* controller = GameplayController::Instance()) controller->ResetGameOver();
    _isDead = false;
    OnRevive.Raise();
}

void PlayerController::NoRevive() {
    if (GameplayController* controller = GameplayController::Instance()) controller->NoThanksResetGameOver();
}

void PlayerController::GameOver() {
    if (GameplayController* controller = GameplayController::Instance())
        controller->GameOver(GameStatus::Failed);
}

void PlayerController::ShakeCamera() {
    if (cameraAnimator) cameraAnimator->SetTrigger(Shake);
}

void PlayerController::MoveToFirstCheckPoint() {
    const Transform* checkPoint =
        checkPointsManager ? checkPointsManager->GetCurrentCheckPointTransform().Get() : nullptr;
    if (!checkPoint) return;
    const Vector3 p = checkPoint->Position();
    GetTransform().SetPosition({p.x, GetTransform().Position().y, p.z});
    checkPointsManager->AssignEnemiesInCurrentCheckPoint();
}

void PlayerController::MoveToNextCheckPoint() {
    StartRoutine(MoveToNextCheckPointRoutine());
}

Routine PlayerController::MoveToNextCheckPointRoutine() {
    if (!checkPointsManager || !checkPointsManager->HasNextCheckPoint()) co_return;
    GameplayController* controller = GameplayController::Instance();
    if (controller && controller->BossLevelMeter()) controller->BossLevelMeter()->CloserToBossLevel();
    checkPointsManager->AssignEnemiesInCurrentCheckPoint();
}

void PlayerController::SetPlayerPosition(const Vector3& position, const Quaternion& rotation) {
    GetTransform().SetPositionAndRotation(position, rotation);
}
