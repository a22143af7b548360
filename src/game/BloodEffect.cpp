/*
 * Fires the animator's Hit trigger, or does nothing when no animator is set.
 */
#include "src/game/BloodEffect.h"

void BloodEffect::PlayHitAnimation() {
    if (hitAnimator) hitAnimator->SetTrigger(Hit);
}
