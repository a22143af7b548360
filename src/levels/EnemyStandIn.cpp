/*
 * Pairs one AddEnemy at start with at most one RemoveEnemy: the _registered flag makes a second
 * call or a late timer do nothing, as it does when no controller existed at start.
 */
#include "src/levels/EnemyStandIn.h"

#include "engine/core/World.h"
#include "src/game/GameplayController.h"

void EnemyStandIn::Start() {
    GameplayController* controller = GameplayController::Instance();
    if (!controller) return;
    controller->AddEnemy();
    _registered = true;
    if (removeAfter > 0) Invoke(&EnemyStandIn::Remove, removeAfter);
}

void EnemyStandIn::Remove() {
    if (!_registered) return;
    _registered = false;
    if (GameplayController* controller = GameplayController::Instance()) controller->RemoveEnemy();
    Engine::Destroy(&GetGameObject());
}
