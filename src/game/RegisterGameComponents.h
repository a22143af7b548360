#pragma once

// Registers the game flow's component types by name for scene and template files, and its screen actions.
void RegisterGameComponents();
