#pragma once

// Registers every component type the game's scene and template files may name.
void RegisterAllComponents();
