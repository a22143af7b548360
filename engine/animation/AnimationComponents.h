#pragma once

namespace Engine {

// Registers the animation components by name, with their editor fields.
void RegisterAnimationComponents();

}  // namespace Engine
