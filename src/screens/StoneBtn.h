#pragma once

#include "engine/core/GameObject.h"

// Marks the Stone offer's button in the scenes; it has no behaviour of its own.
class StoneBtn : public Engine::Component {};
