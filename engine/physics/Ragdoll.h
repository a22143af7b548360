#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Engine {

class Rigidbody;

// The limbs of a body as rigid bodies, joined by CharacterJoints. Connected, the limbs are kinematic
// and follow their transforms (the animated pose); disconnected they go limp under physics. It starts
// connected, and records the limbs' local poses at creation as the rest pose.
class Ragdoll final : public Component {
public:
    // Empty: every rigid body on this object and below, depth-first.
    std::vector<Ref<Rigidbody>> limbs;

    void Awake() override;
    void OnDestroy() override;

    void Disconnect();
    void Connect();
    bool IsConnected() const { return _connected; }
    // Puts every limb back into its rest pose and stops it.
    void ResetLimbs();
    // The limb highest in the hierarchy. Kept between calls while no object changes parent and the
    // list of limbs is the same one.
    Rigidbody* RootRigidbody() const;

    static void Describe(FieldBuilder<Ragdoll>& f);

private:
    struct RestPose {
        Vector3 position;
        Quaternion rotation;
    };
    struct RootLookup {
        uint64_t pathChanges = 0;
        const Ref<Rigidbody>* limbs = nullptr;
        size_t count = 0;
        size_t index = 0;
        Rigidbody* body = nullptr;
    };
    Rigidbody* FindRootRigidbody(size_t& index) const;

    std::vector<RestPose> _rest;
    bool _connected = true;
    mutable RootLookup _root;
};

}  // namespace Engine
