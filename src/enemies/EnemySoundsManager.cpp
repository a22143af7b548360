#include "src/enemies/EnemySoundsManager.h"

using namespace Engine;

void EnemySoundsManager::Describe(FieldBuilder<EnemySoundsManager>& f) {
    f.Field("deathSound", &EnemySoundsManager::deathSound).Field("hitSound", &EnemySoundsManager::hitSound);
}

void EnemySoundsManager::PlayDeathSound() {
    if (deathSound) deathSound->Play();
}

void EnemySoundsManager::PlayHitSound() {
    if (hitSound) hitSound->Play();
}
