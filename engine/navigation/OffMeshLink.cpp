/*
 * Works out where a link's two ends lie in the world and asks the navigation mesh for a new bake
 * when the link is switched on or off.
 */
#include "engine/navigation/OffMeshLink.h"

#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"

namespace Engine {

Vector3 OffMeshLink::StartPosition() const {
    // A set transform wins; the local point is then ignored.
    return startTransform ? startTransform->Position() : GetTransform().TransformPoint(startPoint);
}

Vector3 OffMeshLink::EndPosition() const {
    return endTransform ? endTransform->Position() : GetTransform().TransformPoint(endPoint);
}

void OffMeshLink::OnEnable() {
    GetGameObject().GetWorld().GetSystem<NavMesh>().RequestBake();
}

void OffMeshLink::OnDisable() {
    // Unlike in OnEnable, the mesh may be absent here; then there is nothing to bake again.
    if (NavMesh* mesh = GetGameObject().GetWorld().FindSystem<NavMesh>()) mesh->RequestBake();
}

void OffMeshLink::Describe(FieldBuilder<OffMeshLink>& f) {
    f.Field("startTransform", &OffMeshLink::startTransform)
        .Field("endTransform", &OffMeshLink::endTransform)
        .Field("startPoint", &OffMeshLink::startPoint)
        .Field("endPoint", &OffMeshLink::endPoint)
        .Field("biDirectional", &OffMeshLink::biDirectional);
}

}  // namespace Engine
