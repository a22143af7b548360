#pragma once

// The engine's math types. The world is y-up with +z forward and +x right, the way the
// game's content is authored; the renderer takes care of the handedness of the graphics API.
#define GLM_FORCE_DEPTH_ZERO_TO_ONE_OFF
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

namespace Math {

inline constexpr float Deg2Rad = 0.017453292519943295f;
inline constexpr float Rad2Deg = 57.29577951308232f;

// Rotation from Euler angles in degrees, applied z, then x, then y.
Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) {
    return Euler(Vector3(x, y, z));
}
// Euler angles in degrees (each in [0, 360)) of a rotation, the inverse of Euler.
Vector3 EulerAngles(const Quaternion& rotation);
// Rotation whose forward (+z) looks along `forward` with `up` as near to up as possible.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));
Quaternion AngleAxis(float degrees, const Vector3& axis);

inline constexpr Vector3 Forward{0, 0, 1};
inline constexpr Vector3 Up{0, 1, 0};
inline constexpr Vector3 Right{1, 0, 0};

// The C library rounds these differently on arm64 and amd64 (one unit in the last place, now and
// then), which is enough to make a level play out differently on a phone. Ours use only +, -, *, /
// and sqrt, which round the same on every CPU, so the simulation does too. sin, cos, exp and pow
// agree across the two libraries and stay std::.
float Tan(float radians);
float Atan2(float y, float x);
float Asin(float x);
float Acos(float x);
// Angle in degrees between two rotations, and the rotation from `from` towards `to` by at most
// `maxDegrees` (glm's angle and slerp go through the library's acos).
float Angle(const Quaternion& from, const Quaternion& to);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);

inline float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
// Eases a value already in 0..1: flat at both ends.
inline float SmoothStep01(float t) {
    return t * t * (3 - 2 * t);
}
float MoveTowards(float current, float target, float maxDelta);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);

}  // namespace Math
}  // namespace Engine
