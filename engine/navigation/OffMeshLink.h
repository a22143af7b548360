#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Engine {

// A shortcut the navigation mesh cannot describe (a jump, a ladder) between two points on the mesh.
// The ends are the given transforms, or else `startPoint`/`endPoint` in this object's space.
// Changes take effect at the next bake; enabling or disabling a link asks for one.
class OffMeshLink final : public Component {
public:
    Ref<Transform> startTransform;
    Ref<Transform> endTransform;
    Vector3 startPoint{0};
    Vector3 endPoint{0, 0, 1};
    bool biDirectional = true;

    Vector3 StartPosition() const;
    Vector3 EndPosition() const;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(FieldBuilder<OffMeshLink>& f);
};

// The link an agent stands on: where it was entered and where it leads.
struct OffMeshLinkData {
    bool valid = false;
    Vector3 startPos{0};
    Vector3 endPos{0};
    OffMeshLink* offMeshLink = nullptr;
};

}  // namespace Engine
