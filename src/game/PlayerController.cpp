#include "src/game/PlayerController.h"

#include <limits>

#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "src/game/BossLevelMeter.h"
#include "src/game/GameplayController.h"
#include "src/game/InterfaceSound.h"
#include "src/game/StoredKeys.h"
#include "src/game/UIManager.h"
#include "src/screens/ReviveButton.h"

using namespace Engine;

namespace {

bool Shows(const Material& material, int32_t property, const std::shared_ptr<Texture>& texture) {
    return material.HasTexture(property) && material.GetTexture(property) == texture;
}

}  // namespace

void PlayerController::Describe(FieldBuilder<PlayerController>& f) {
    f.Field("strength", &PlayerController::strength)
        .Field("handsManager", &PlayerController::handsManager)
        .Field("checkPointsManager", &PlayerController::checkPointsManager)
        .Field("agent", &PlayerController::agent)
        .Field("cameraAnimator", &PlayerController::cameraAnimator)
        .Field("Gloves", &PlayerController::Gloves)
        .Field("GlovesTextures", &PlayerController::GlovesTextures);
}

// The revive offer's choices reach the player through its two notifications.
void PlayerController::OnEnable() {
    ReviveButton::OnReviveButtonPressed.Add(this, &PlayerController::Revive);
    ReviveButton::OnNoThanksButtonPressed.Add(this, &PlayerController::NoRevive);
}

void PlayerController::OnDisable() {
    ReviveButton::OnReviveButtonPressed.Remove(this, &PlayerController::Revive);
    ReviveButton::OnNoThanksButtonPressed.Remove(this, &PlayerController::NoRevive);
}

void PlayerController::Start() {
    // The player looks where the hands aim, not where it walks.
    if (agent) agent->SetUpdateRotation(false);
    _isDead = false;
}

void PlayerController::Update() {
    DressGloves();
}

void PlayerController::FixedUpdate() {
    if (!handsManager) return;
    const bool moving = agent && agent->Enabled() &&
                        glm::dot(agent->Velocity(), agent->Velocity()) > std::numeric_limits<float>::min();
    if (moving) {
        handsManager->PlayWalkingAnimation();
    } else {
        handsManager->PlayIdleAnimation();
    }
}

void PlayerController::DressGloves() {
    const auto* texture = StoredGlovesTexture();
    _gloveRenderers.resize(Gloves.size());
    for (size_t i = 0; i < Gloves.size(); ++i) {
        const GameObject* glove = Gloves[i].Get();
        GloveRenderer& found = _gloveRenderers[i];
        if (found.glove != glove || !found.renderer) {
            found.glove = glove;
            found.renderer = glove ? glove->GetComponent<Renderer>() : nullptr;
        }
        Material* material = found.renderer ? found.renderer->GetMaterial() : nullptr;
        if (!material || !texture) continue;
        // Dressed already (as on every frame but the first and those after a change of look).
        if (Shows(*material, Shader::MainTex, *texture) && Shows(*material, EmissionMapId, *texture))
            continue;
        material->SetMainTexture(*texture);
        material->SetTexture(EmissionMap, *texture);
    }
}

const std::shared_ptr<Texture>* PlayerController::StoredGlovesTexture() const {
    const int32_t n = StoredKeys::GlovesTextureNumber.Get();
    if (n < 0 || n >= static_cast<int32_t>(GlovesTextures.size())) return nullptr;
    return &GlovesTextures[static_cast<size_t>(n)];
}

void PlayerController::Death() {
    // Bullets still in flight after the fatal hit are ignored, so that a revive gives back exactly one heart.
    if (_isDead) return;
    ShakeCamera();
    // The player's own hurt, heard as from inside the head: not placed.
    PlayInterfaceSound(*this, "player_hit");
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
    if (!agent) return;
    agent->SetDestination(p);
    agent->SetIsStopped(true);
}

void PlayerController::MoveToNextCheckPoint() {
    StartRoutine(MoveToNextCheckPointRoutine());
}

Routine PlayerController::MoveToNextCheckPointRoutine() {
    if (agent && agent->IsStopped()) agent->SetIsStopped(false);
    if (!checkPointsManager || !checkPointsManager->HasNextCheckPoint()) co_return;
    GameplayController* controller = GameplayController::Instance();
    if (controller && controller->BossLevelMeter()) controller->BossLevelMeter()->CloserToBossLevel();
    const Transform* checkPoint = checkPointsManager->GetCurrentCheckPointTransform().Get();
    if (agent && checkPoint) agent->SetDestination(checkPoint->Position());
    checkPointsManager->AssignEnemiesInCurrentCheckPoint();
    // The agent stops by itself at its stopping distance.
    while (agent && agent->RemainingDistance() - agent->StoppingDistance() > ArrivalTolerance)
        co_await WaitFrame();
    // A throw aims from the mark itself: a path that comes round cover stops a little to one side of it.
    // A player placed elsewhere meanwhile has no path left and stays where it was put.
    if (agent && agent->HasPath() && checkPoint) agent->Warp(checkPoint->Position());
}

void PlayerController::SetPlayerPosition(const Vector3& position, const Quaternion& rotation) {
    // The agent would otherwise pull the player back onto its old place on the mesh.
    if (agent) agent->SetEnabled(false);
    GetTransform().SetPositionAndRotation(position, rotation);
    if (agent) agent->SetEnabled(true);
}
