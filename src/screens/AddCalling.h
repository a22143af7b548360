#pragma once

#include "engine/core/GameObject.h"

// Marks an object that asks for an advertisement in the scenes; it has no behaviour of its own.
class AddCalling : public Engine::Component {};
