/*
 * Moves active self-removing sounds out from under `root`, so destroying it afterwards does not
 * take them along.
 */
#include "src/powers/SoundDetacher.h"

#include "engine/core/GameObject.h"
#include "src/enemies/AudioAutoDestroyAfterPlay.h"

using namespace Engine;

void SoundDetacher::DetachSounds(GameObject& root) {
    for (AudioAutoDestroyAfterPlay* sound : root.GetComponentsInChildren<AudioAutoDestroyAfterPlay>()) {
        if (sound->IsActiveAndEnabled()) sound->GetTransform().SetParent(nullptr, true);
    }
}
