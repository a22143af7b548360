/*
 * Sends the same animation parameters to both hands' animators and skips a hand that is not set.
 */
#include "src/powers/HandsManager.h"

using namespace Engine;

void HandsManager::Describe(FieldBuilder<HandsManager>& f) {
    f.Field("rightHandAnimator", &HandsManager::rightHandAnimator)
        .Field("leftHandAnimator", &HandsManager::leftHandAnimator);
}

void HandsManager::PlayFrontFireAnimation() {
    for (Animator* hand : {rightHandAnimator.Get(), leftHandAnimator.Get()}) {
        if (!hand) continue;
        // Set before the trigger, so that the id is in place when the trigger is acted on.
        hand->SetInteger(FireId, 0);
        hand->SetTrigger(Fire);
    }
}

void HandsManager::SetAnimationId(int value) {
    for (Animator* hand : {rightHandAnimator.Get(), leftHandAnimator.Get()}) {
        if (hand) hand->SetInteger(AnimationId, value);
    }
}
