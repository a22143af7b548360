#pragma once

namespace Engine {

// Registers the interface's component types by name for scene files and templates.
void RegisterUiComponents();

}  // namespace Engine
