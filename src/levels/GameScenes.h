#pragma once

#include <string>
#include <vector>

#include "engine/core/SceneManager.h"

// The build's scene list, read from a list file under the content folder:
//   {"scenes": [{"name": "Loading", "file": "quellmark/scenes/Loading.json"},
//               {"name": "Gameplay", "aliases": ["Quellmark"], "file": "..."}, ...]}
// Index 0 is the start-up scene, index 1 the game scene, then the environment scenes.
// A list that cannot be read is reported and gives no scenes.
std::vector<Engine::SceneEntry> GameScenes(const std::string& listFile = "quellmark/scenes.json");
