#pragma once

// Registers the enemies' component types and state hooks by name for scene, template and controller files.
void RegisterEnemiesComponents();
