#pragma once

// Registers the levels' component types by name for scene and template files.
void RegisterLevelsComponents();
