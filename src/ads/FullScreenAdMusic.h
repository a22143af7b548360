#pragma once

#include "engine/audio/MusicDucking.h"

// The music plays softly while a full-screen advertisement covers the game.
inline constexpr const char* AdDuckingReason = "advertisement";
