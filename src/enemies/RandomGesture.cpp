/*
 * Draws a gesture number, starting from 1, on entry to a state and hands it to the animator
 * through the GestureId parameter.
 */
#include "src/enemies/RandomGesture.h"

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"

using namespace Engine;

void RandomGesture::Describe(FieldBuilder<RandomGesture>& f) {
    f.Field("maxRandomNumber", &RandomGesture::maxRandomNumber);
}

void RandomGesture::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
    animator.SetInteger(GestureId, Random::Range(1, maxRandomNumber + 1));
}
