#pragma once

namespace Engine {

// Registers every navigation component type by name for scene and template files.
void RegisterNavigationComponents();

}  // namespace Engine
