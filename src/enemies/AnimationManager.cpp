/*
 * Drives the enemy's animator in two ways: by the AnimationId integer for idle, walk and attack,
 * and by jumping to a named state for single reactions. The reactions also set the integer to
 * IdleId, so that a walk or attack value from before does not linger in the parameter.
 */
#include "src/enemies/AnimationManager.h"

#include "engine/core/Time.h"

using namespace Engine;

void AnimationManager::Describe(FieldBuilder<AnimationManager>& f) {
    f.Field("animator", &AnimationManager::animator);
}

void AnimationManager::SetAnimatorController(const AnimatorControllerPtr& asset) {
    animator->SetRuntimeAnimatorController(asset);
}

void AnimationManager::PlayIdleAnimation() {
    animator->SetInteger(AnimationId, IdleId);
}

void AnimationManager::PlayWalkAnimation() {
    animator->SetInteger(AnimationId, WalkId);
}

void AnimationManager::PlayAttackAnimation() {
    animator->SetInteger(AnimationId, AttackId);
}

void AnimationManager::PlayStandingUpAnimation() {
    animator->SetInteger(AnimationId, IdleId);
    PlayState("Standing Up");
}

void AnimationManager::PlayDeathAnimation() {
    PlayState("Death");
    animator->SetInteger(AnimationId, IdleId);
}

void AnimationManager::PlayHitAnimation() {
    PlayState("Hit");
    animator->SetInteger(AnimationId, IdleId);
}

void AnimationManager::PlayStrongGestureAnimation() {
    PlayState("Strong Gesture");
    animator->SetInteger(AnimationId, IdleId);
}

// The length of the clips plays no part. One clip at a 0.02 s step gives 1, at a 0.01 s step 0.5,
// and a layer with no clip gives 0.
float AnimationManager::GetCurrentAnimationTime(int layer) const {
    return Time::FixedDeltaTime() * 50 * static_cast<float>(animator->GetCurrentAnimatorClipInfoCount(layer));
}

void AnimationManager::PlayState(const char* state) {
    animator->Play(state, 0);
}
