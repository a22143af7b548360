#pragma once

namespace Engine {

// Registers every physics component type by name for scene and template files.
void RegisterPhysicsComponents();

}  // namespace Engine
