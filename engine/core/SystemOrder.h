#pragma once

namespace Engine {

// Where each engine system runs within every frame hook (ascending), in one table so that no two
// systems share a slot and none depends on which was made first.
struct SystemOrder {
    enum : int {
        Input = -100,      // reads the platform's events first
        Pointer = -90,     // turns this frame's touches into presses on colliders
        Navigation = -80,  // moves agents after the frame steps, before animation reads them
        Physics = 0,       // steps the physics world after the components' fixed steps
        Animation = 100,   // poses after the frame steps
        Tween = 110,       // tweens last over animation
        Audio = 120,       // the mixer, after what the frame started
        Render = 150,      // the 3D view
        Interface = 200,   // reads pointers after input; draws over the 3D view
        Storage = 1000,    // saves the settings once the frame is done
    };
};

}  // namespace Engine
