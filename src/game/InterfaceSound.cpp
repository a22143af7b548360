#include "src/game/InterfaceSound.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

void PlayInterfaceSound(const Engine::Component& from, const std::string& name) {
    // Found, not made: interface sounds come from clicks, while the world walks its systems. A scene
    // with buttons or sources has one.
    if (auto* audio = from.GetGameObject().GetWorld().FindSystem<Engine::AudioSystem>())
        audio->PlayOneShot(name);
}
