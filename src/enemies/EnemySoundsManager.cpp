/*
 * Plays each of an enemy's sounds from its own audio source, and stays silent where a source is
 * not assigned, so an enemy may leave some out.
 */
#include "src/enemies/EnemySoundsManager.h"

using namespace Engine;

void EnemySoundsManager::Describe(FieldBuilder<EnemySoundsManager>& f) {
    f.Field("deathSound", &EnemySoundsManager::deathSound)
        .Field("hitSound", &EnemySoundsManager::hitSound)
        .Field("fallSound", &EnemySoundsManager::fallSound);
}

void EnemySoundsManager::PlayDeathSound() {
    if (deathSound) deathSound->Play();
}

void EnemySoundsManager::PlayHitSound() {
    if (hitSound) hitSound->Play();
}

void EnemySoundsManager::PlayFallSound() {
    if (fallSound) fallSound->Play();
}
