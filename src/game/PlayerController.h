#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hash.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "src/game/StaticEvent.h"
#include "src/levels/CheckPointsManager.h"
#include "src/powers/HandsManager.h"

// The player's body: takes hits, dies, revives and walks between checkpoints.
class PlayerController : public Engine::Component {
public:
    static constexpr float GameOverDelay = 2.0f;
    // Remaining distance below which a walk counts as arrived.
    static constexpr float ArrivalTolerance = 0.000001f;
    static constexpr const char* EmissionMap = "_EmissionMap";
    static constexpr int32_t EmissionMapId = Engine::Hash::StringToId(EmissionMap);

    int32_t strength = 10;
    Engine::Ref<HandsManager> handsManager;
    Engine::Ref<CheckPointsManager> checkPointsManager;
    Engine::Ref<Engine::NavMeshAgent> agent;
    Engine::Ref<Engine::Animator> cameraAnimator;
    static constexpr int32_t Shake = Engine::Hash::StringToId("Shake");

    static inline StaticEvent OnRevive;
    static inline StaticEvent OnNoThanks;
    static inline StaticEvent OnDeath;

    // The glove meshes, and one look per stored "GlovesTextureNumber".
    std::vector<Engine::Ref<Engine::GameObject>> Gloves;
    std::vector<std::shared_ptr<Engine::Texture>> GlovesTextures;

    static void Describe(Engine::FieldBuilder<PlayerController>& f);

    bool IsDead() const { return _isDead; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    void Death();
    void Revive();
    void NoRevive();
    void GameOver();
    void ShakeCamera();
    void MoveToFirstCheckPoint();
    void MoveToNextCheckPoint();
    Engine::Routine MoveToNextCheckPointRoutine();
    void SetPlayerPosition(const Engine::Vector3& position, const Engine::Quaternion& rotation);

private:
    // The stored look, read afresh each time so that an unlock shows on the next frame.
    const std::shared_ptr<Engine::Texture>* StoredGlovesTexture() const;
    void DressGloves();

    bool _isDead = false;
    // Each glove's renderer, found once while the glove stays the same object.
    struct GloveRenderer {
        const Engine::GameObject* glove = nullptr;
        Engine::Ref<Engine::Renderer> renderer;
    };
    std::vector<GloveRenderer> _gloveRenderers;
};
