/*
 * Binds the limb's link to its enemy to a field name.
 */
#include "src/enemies/EnemyControllerRef.h"

#include "src/enemies/EnemyController.h"

void EnemyControllerRef::Describe(Engine::FieldBuilder<EnemyControllerRef>& f) {
    f.Field("enemyController", &EnemyControllerRef::enemyController);
}
