#pragma once

#include "engine/core/GameObject.h"

// Scenes carry it on their canvases; it has no behaviour of its own.
class CanvasCameraAssigner : public Engine::Component {};
