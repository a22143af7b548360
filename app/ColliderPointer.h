#pragma once

namespace Engine {
class World;
}

// Lets a finger press the colliders it touches through the main camera (their IPointerHandler
// components), unless a widget of the interface is under it.
void ConnectPointerToColliders(Engine::World& world);
