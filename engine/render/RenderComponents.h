#pragma once

namespace Engine {

// Registers the drawing components by name, with their editor fields: Camera, Light, MeshRenderer,
// MeshFilter, ParticleSystem, SceneAtmosphere.
void RegisterRenderComponents();

}  // namespace Engine
