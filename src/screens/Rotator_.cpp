/*
 * Start points `trans` at this object's own transform, replacing any wired one, and Update turns
 * it.
 */
#include "src/screens/Rotator_.h"

using namespace Engine;

void Rotator_::Start() {
    trans = &GetTransform();
}

void Rotator_::Update() {
    if (trans) trans->Rotate({0, 0, speed}, Space::Self);
}
