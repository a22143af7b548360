#pragma once

// Registers the player powers' components by name, with their editor fields.
void RegisterPowersComponents();
