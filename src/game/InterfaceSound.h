#pragma once

#include <string>

#include "engine/core/Component.h"

// Plays an interface sound by name ("coin_tick") in the world of `from`.
void PlayInterfaceSound(const Engine::Component& from, const std::string& name);
