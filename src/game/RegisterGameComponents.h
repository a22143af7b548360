#pragma once

// Registers the game flow's and the levels' component types by name for scene and template files.
void RegisterGameComponents();
