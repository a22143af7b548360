/*
 * Gives the pointer system a raycaster that turns a screen point into the object under it, asking
 * the interface first and then the physics scene through the main camera.
 */
#include "ColliderPointer.h"

#include "engine/core/World.h"
#include "engine/input/PointerSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"

using namespace Engine;

void ConnectPointerToColliders(World& world) {
    // The lambda keeps a reference to the world, so the world must outlive the pointer system's
    // use of it.
    world.GetSystem<PointerSystem>().SetRaycaster([&world](const Vector2& screen) -> GameObject* {
        if (const UiSystem* ui = world.FindSystem<UiSystem>(); ui && ui->Raycast(screen)) return nullptr;
        const Camera* camera = Camera::Main();
        if (!camera) return nullptr;
        RaycastHit hit;
        // Touch pads are triggers: they take presses without stopping what flies through them.
        if (!Physics::Raycast(camera->ScreenPointToRay(Vector3(screen, 0)), hit, Physics::Infinity,
                              Physics::DefaultRaycastLayers, QueryTriggerInteraction::Collide)) {
            return nullptr;
        }
        return hit.collider ? &hit.collider->GetGameObject() : nullptr;
    });
}
