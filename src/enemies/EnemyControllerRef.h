#pragma once

#include "engine/core/GameObject.h"

class EnemyController;

// Sits on a limb of the enemy's ragdoll so that whatever hits the limb finds its enemy.
class EnemyControllerRef : public Engine::Component {
public:
    Engine::Ref<::EnemyController> enemyController;

    static void Describe(Engine::FieldBuilder<EnemyControllerRef>& f);

    ::EnemyController* EnemyController() const { return enemyController.Get(); }
    void SetEnemyController(::EnemyController* ec) { enemyController = ec; }
};
