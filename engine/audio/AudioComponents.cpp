/*
 * Ties each audio component type to the name it is registered under.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/core/ComponentRegistry.h"

namespace Engine {

void RegisterAudioComponents() {
    // The names are separate strings, so renaming a class leaves them unchanged.
    ComponentRegistry::Register<AudioSource>("AudioSource");
    ComponentRegistry::Register<AudioListener>("AudioListener");
    ComponentRegistry::Register<MusicPlayer>("MusicPlayer");
}

}  // namespace Engine
