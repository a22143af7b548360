/*
 * Converts between world space and screen pixels for a perspective camera and builds its view and
 * projection matrices. The point conversions and the projection share the same half-angle tangent
 * and heightening factor, so picking and drawing agree; a change to one must reach the others.
 * Enabling a camera enters it in the render system's list, which Main searches.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace Engine {

void Camera::Describe(FieldBuilder<Camera>& f) {
    f.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth)
        .Field("isMain", &Camera::isMain)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("antialiasing", &Camera::antialiasing)
        .Field("antialiasingQuality", &Camera::antialiasingQuality)
        .Field("renderPostProcessing", &Camera::renderPostProcessing)
        .Field("narrowestAspect", &Camera::narrowestAspect);
}

// Also null when there is no world or it has no render system. With several cameras marked, the
// list's order decides.
Camera* Camera::Main() {
    if (!World::Exists()) return nullptr;
    auto* system = World::Current().FindSystem<RenderSystem>();
    if (!system) return nullptr;
    for (Camera* camera : system->Cameras()) {
        if (camera->isMain) return camera;
    }
    return nullptr;
}

float Camera::Aspect() const {
    return Screen::Height() > 0 ? static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height())
                                : 1.0f;
}

float Camera::TanHalfFieldOfView() const {
    // NaN compares unequal to every value, so the first call works it out.
    if (fieldOfView != _tanHalfFieldOfViewOf) {
        _tanHalfFieldOfView = Math::Tan(fieldOfView * Math::Deg2Rad * 0.5f);
        _tanHalfFieldOfViewOf = fieldOfView;
    }
    return _tanHalfFieldOfView;
}

float Camera::Heightening() const {
    const float aspect = Aspect();
    // With narrowestAspect 1 and an aspect of 0.5 this gives 2: the vertical tangent doubles, and
    // the horizontal one, 2 * 0.5 times the original, stays as it was at aspect 1.
    return aspect < narrowestAspect ? narrowestAspect / aspect : 1.0f;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    float t = TanHalfFieldOfView() * Heightening();
    // Maps pixels to -1..1 across the screen: x = 600 on a width of 800 gives 0.5.
    float nx = 2 * screen.x / static_cast<float>(Screen::Width()) - 1;
    float ny = 2 * screen.y / static_cast<float>(Screen::Height()) - 1;
    Vector3 local(nx * t * Aspect() * screen.z, ny * t * screen.z, screen.z);
    const Transform& tr = GetTransform();
    return tr.Position() + tr.Rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Transform& tr = GetTransform();
    Vector3 local = glm::inverse(tr.Rotation()) * (world - tr.Position());
    float t = TanHalfFieldOfView() * Heightening();
    // Keeps the divisions below finite for points level with the camera. The returned z stays the
    // unclamped depth, negative behind the camera, where x and y come out mirrored, so callers
    // should check its sign.
    float z = std::abs(local.z) > 1e-6f ? local.z : 1e-6f;
    float nx = local.x / (z * t * Aspect());
    float ny = local.y / (z * t);
    return {(nx + 1) * 0.5f * static_cast<float>(Screen::Width()),
            (ny + 1) * 0.5f * static_cast<float>(Screen::Height()), local.z};
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    Vector3 origin = ScreenToWorldPoint(Vector3(screen.x, screen.y, nearClipPlane));
    // The same pixel one unit deeper, so the difference points along the view through it; its
    // length is 1 only at the screen's centre.
    Vector3 further = ScreenToWorldPoint(Vector3(screen.x, screen.y, nearClipPlane + 1));
    return Ray(origin, further - origin);
}

Matrix4 Camera::ViewMatrix() const {
    const Transform& tr = GetTransform();
    // Built from position and rotation alone, so the object's scale does not distort the view.
    Matrix4 pose = glm::translate(Matrix4(1), tr.Position()) * glm::mat4_cast(tr.Rotation());
    // The world looks down +z; GL's eye space looks down -z.
    return glm::scale(Matrix4(1), Vector3(1, 1, -1)) * glm::inverse(pose);
}

Matrix4 Camera::ProjectionMatrix() const {
    const float heightening = Heightening();
    // glm::perspective wants an angle, so the heightened tangent is turned back into one: 90
    // degrees heightened by 2 becomes 2 * atan(2), about 127 degrees.
    const float fov =
        heightening == 1.0f ? fieldOfView * Math::Deg2Rad : 2 * std::atan(TanHalfFieldOfView() * heightening);
    return glm::perspective(fov, Aspect(), nearClipPlane, farClipPlane);
}

void Camera::OnEnable() {
    GetGameObject().GetWorld().GetSystem<RenderSystem>().Add(this);
}
void Camera::OnDisable() {
    GetGameObject().GetWorld().GetSystem<RenderSystem>().Remove(this);
}

}  // namespace Engine
