#pragma once

namespace Engine {

// Registers the audio components by name, with their editor fields.
void RegisterAudioComponents();

}  // namespace Engine
