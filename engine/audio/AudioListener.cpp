/*
 * Offers its object's transform to the audio system as the listener while enabled.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Engine {

void AudioListener::OnEnable() {
    GetGameObject().GetWorld().GetSystem<AudioSystem>().SetListener(&GetTransform());
}

void AudioListener::OnDisable() {
    AudioSystem& audio = GetGameObject().GetWorld().GetSystem<AudioSystem>();
    // If A and then B were enabled, disabling A must leave B hearing.
    if (audio.Listener() == &GetTransform()) audio.SetListener(nullptr);
}

}  // namespace Engine
