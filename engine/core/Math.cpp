/*
 * Computes tangent and the inverse trigonometric functions from plain arithmetic, and builds,
 * measures and turns rotations with them. Each trigonometric function first folds its argument
 * into a short range, sums a fixed number of series terms in double and rounds to float at the
 * end. Atan2, Asin and Acos all rest on AtanNonNegative, and Angle, RotateTowards and EulerAngles
 * rest on those in turn. The trigonometric functions work in radians, the rotation functions in
 * degrees.
 */
#include "engine/core/Math.h"

#include <cmath>
#include <limits>

namespace Engine::Math {

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(degrees * Deg2Rad, glm::normalize(axis));
}

Quaternion Euler(const Vector3& d) {
    return AngleAxis(d.y, Up) * AngleAxis(d.x, Right) * AngleAxis(d.z, Forward);
}

namespace {

constexpr double Pi = 3.141592653589793;
constexpr double HalfPi = 1.5707963267948966;
constexpr double QuarterPi = 0.7853981633974483;
constexpr double TanEighthPi = 0.41421356237309503;
// pi/2 in two parts, so that reducing an argument loses nothing to the first part's rounding.
constexpr double HalfPiHigh = 1.5707963267341256;
constexpr double HalfPiLow = 6.077100506506192e-11;

// The series for |t| <= tan(pi/8): its terms fall below double precision by the 22nd.
double AtanSmall(double t) {
    const double t2 = t * t;
    double term = t, sum = t;
    for (int n = 1; n <= 22; ++n) {
        term *= -t2;
        sum += term / (2 * n + 1);
    }
    return sum;
}

// Folds t into the range of AtanSmall: atan(t) = pi/2 - atan(1/t) above 1, then pi/4 +
// atan((t-1)/(t+1)). For t = 2 that is pi/2 - (pi/4 + atan(-1/3)), about 1.107. An infinite t
// gives pi/2, which Asin(1) and Acos(-1) rely on.
double AtanNonNegative(double t) {
    if (t > 1) return HalfPi - AtanNonNegative(1 / t);
    if (t > TanEighthPi) return QuarterPi + AtanSmall((t - 1) / (t + 1));
    return AtanSmall(t);
}

// Sine and cosine for |r| <= pi/2 by their series: the 11th term is below double precision.
double SinSmall(double r) {
    const double r2 = r * r;
    double term = r, sum = r;
    for (int n = 1; n <= 10; ++n) {
        term *= -r2 / ((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}

double CosSmall(double r) {
    const double r2 = r * r;
    double term = 1, sum = 1;
    for (int n = 1; n <= 10; ++n) {
        term *= -r2 / ((2 * n - 1) * (2 * n));
        sum += term;
    }
    return sum;
}

float Wrap360(float degrees) {
    float w = std::fmod(degrees, 360.0f);
    if (w < 0) w += 360.0f;
    // Adding 360 to a tiny negative angle can round to 360 itself; anything this close becomes 0,
    // which keeps the result below 360.
    if (w >= 360.0f - 1e-4f) w = 0;
    return w;
}
}  // namespace

float Tan(float radians) {
    if (!std::isfinite(radians)) return std::numeric_limits<float>::quiet_NaN();
    const double x = radians;
    // Takes off the nearest multiple k of pi/2, and for odd k uses tan(r + pi/2) = -cos(r)/sin(r).
    // For x = 2, k is 1 and r about 0.429, giving about -2.185.
    const double k = std::nearbyint(x / HalfPi);
    const double r = (x - k * HalfPiHigh) - k * HalfPiLow;
    const double s = SinSmall(r), c = CosSmall(r);
    const bool odd = std::fmod(k, 2.0) != 0;
    return static_cast<float>(odd ? -c / s : s / c);
}

float Atan2(float y, float x) {
    if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<float>::quiet_NaN();
    double angle;
    if (y == 0) {
        // The signed zeros decide between 0 and pi, as atan2 does.
        angle = std::signbit(x) ? Pi : 0;
    } else if (std::isinf(x) && std::isinf(y)) {
        angle = x > 0 ? QuarterPi : 3 * QuarterPi;
    } else if (std::isinf(x)) {
        angle = x > 0 ? 0 : Pi;
    } else if (x == 0 || std::isinf(y)) {
        angle = HalfPi;
    } else {
        angle = AtanNonNegative(std::fabs(static_cast<double>(y)) / std::fabs(static_cast<double>(x)));
        if (x < 0) angle = Pi - angle;
    }
    // The angle so far is for |y|; the sign of y, even of a zero, picks the half: Atan2(-0, -1) is
    // -pi.
    return static_cast<float>(std::copysign(angle, static_cast<double>(y)));
}

float Asin(float x) {
    // Written as a negated test so that NaN is refused too.
    if (!(std::fabs(x) <= 1)) return std::numeric_limits<float>::quiet_NaN();
    const double a = std::fabs(static_cast<double>(x));
    return static_cast<float>(std::copysign(AtanNonNegative(a / std::sqrt((1 - a) * (1 + a))), x));
}

float Acos(float x) {
    if (!(std::fabs(x) <= 1)) return std::numeric_limits<float>::quiet_NaN();
    const double v = x;
    // Twice the half angle: no loss near x = 1, where acos is small.
    return static_cast<float>(2 * AtanNonNegative(std::sqrt((1 - v) / (1 + v))));
}

float Angle(const Quaternion& from, const Quaternion& to) {
    const Quaternion d = glm::normalize(glm::inverse(from) * to);
    // q and -q are the same rotation; dropping the sign of w gives the shorter turn, 0 to 180
    // degrees.
    const float half = Atan2(glm::length(Vector3(d.x, d.y, d.z)), std::fabs(d.w));
    return 2 * half * Rad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle <= maxDegrees) return to;
    // Spherical interpolation along the shorter way, by the fraction that turns maxDegrees.
    const double t = maxDegrees / angle;
    double cosine = glm::dot(from, to);
    Quaternion end = to;
    // Negating the end keeps its rotation but takes the shorter arc, and holds theta within the
    // pi/2 that SinSmall allows.
    if (cosine < 0) {
        cosine = -cosine;
        end = -to;
    }
    const double theta = 2 * AtanNonNegative(std::sqrt((1 - cosine) / (1 + cosine)));
    const double sine = SinSmall(theta);
    // Nearly equal ends would divide by almost zero below.
    if (sine < 1e-9) return end;
    const float a = static_cast<float>(SinSmall((1 - t) * theta) / sine);
    const float b = static_cast<float>(SinSmall(t * theta) / sine);
    return glm::normalize(from * a + end * b);
}

Vector3 EulerAngles(const Quaternion& q) {
    // Decompose R = Ry * Rx * Rz from the rotation matrix.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    float sx = -m[2][1];  // row 1, column 2
    // Rounding can push the sine just past 1, where Asin returns NaN.
    sx = sx > 1 ? 1 : (sx < -1 ? -1 : sx);
    float x = Asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = Atan2(m[2][0], m[2][2]);
        z = Atan2(m[0][1], m[1][1]);
    } else {
        // Close to straight up or down, y and z turn about nearly the same axis, so z is set to 0
        // and y carries the whole turn.
        y = Atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return Vector3(Wrap360(x * Rad2Deg), Wrap360(y * Rad2Deg), Wrap360(z * Rad2Deg));
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    float len = glm::length(forward);
    if (len < 1e-6f) return Quaternion(1, 0, 0, 0);
    Vector3 f = forward / len;
    Vector3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f)
        r = glm::cross(Vector3(0, 0, 1) == f ? Vector3(0, 1, 0) : Vector3(1, 0, 0), f);
    r = glm::normalize(r);
    Vector3 u = glm::cross(f, r);
    // The columns are where +x, +y and +z end up, so +z lands on `forward`.
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself within one step prevents overshoot: from 9 towards 10 by 2 gives
    // 10, not 11.
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    Vector3 d = target - current;
    float len = glm::length(d);
    if (len <= maxDelta || len == 0) return target;
    return current + d / len * maxDelta;
}

}  // namespace Engine::Math
