#pragma once

#include <limits>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ray.h"

namespace Engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };
enum class AntialiasingMode { None, FastApproximateAntialiasing };
enum class AntialiasingQuality { Low, Medium, High };

inline EnumNames DescribeEnum(CameraClearFlags) {
    return {{"Skybox", 0}, {"SolidColor", 1}, {"Depth", 2}, {"Nothing", 3}};
}
inline EnumNames DescribeEnum(AntialiasingMode) {
    return {{"None", 0}, {"FXAA", 1}};
}
inline EnumNames DescribeEnum(AntialiasingQuality) {
    return {{"Low", 0}, {"Medium", 1}, {"High", 2}};
}

// A perspective view of the scene over the whole screen. Screen points are in pixels with the
// origin at the bottom-left corner and y up; their z is the distance in front of the camera.
class Camera : public Component {
public:
    static void Describe(FieldBuilder<Camera>& f);

    // The first enabled camera marked `isMain`; null when there is none.
    static Camera* Main();

    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;  // cameras draw in increasing depth
    bool isMain = true;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    AntialiasingMode antialiasing = AntialiasingMode::None;
    AntialiasingQuality antialiasingQuality = AntialiasingQuality::High;
    bool renderPostProcessing = true;
    // On a screen narrower than this width-to-height ratio the view keeps the width it has at it and
    // grows taller instead, so that a very tall window still shows what stands at the sides. 0: off.
    float narrowestAspect = 0;

    float Aspect() const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // From the near plane through the screen point.
    Ray ScreenPointToRay(const Vector3& screen) const;
    Matrix4 ViewMatrix() const;
    Matrix4 ProjectionMatrix() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // Tangent of half the field of view, worked out again only when the field of view changes.
    float TanHalfFieldOfView() const;
    // How much taller than `fieldOfView` the view is on this screen (1 unless narrower than
    // `narrowestAspect`).
    float Heightening() const;

    mutable float _tanHalfFieldOfViewOf = std::numeric_limits<float>::quiet_NaN();
    mutable float _tanHalfFieldOfView = 0;
};

}  // namespace Engine
