#pragma once

namespace Engine {

// Registers the tween components by name, with their editor fields.
void RegisterTweenComponents();

}  // namespace Engine
