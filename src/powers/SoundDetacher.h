#pragma once

namespace Engine {
class GameObject;
}

// Sound objects are let go before their carrier is destroyed, so that their sounds play to the end.
class SoundDetacher {
public:
    // Detaches, keeping their world pose, the objects of the hierarchy with an active self-removing sound.
    static void DetachSounds(Engine::GameObject& root);
};
