/*
 * Starts its music path when enabled and, when disabled, stops that path only if it is still the
 * current one.
 */
#include "engine/audio/MusicPlayer.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Engine {

void MusicPlayer::OnEnable() {
    GetGameObject().GetWorld().GetSystem<AudioSystem>().PlayMusic(music);
}

void MusicPlayer::OnDisable() {
    GetGameObject().GetWorld().GetSystem<AudioSystem>().StopMusic(music);
}

}  // namespace Engine
