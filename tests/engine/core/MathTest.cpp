/*
 * Compares the engine's own float functions with the standard library and checks stepwise rotation
 * in degrees. Inverse and plain trigonometry is swept over a dense grid against double-precision
 * results, then tried on signed zeros, infinities and inputs outside the domain.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Math.h"

using namespace Engine;

namespace {

// Within one unit in the last place of the correctly rounded result (the double-precision library's).
void ExpectWithinOneUlp(float got, double exact, const char* what, float input) {
    const float rounded = static_cast<float>(exact);
    // The gap from the rounded magnitude to the next float above it, about 1.19e-7 at 1.0. At zero
    // it is the smallest float there is, so the result there must be practically exact. A NaN
    // result fails too, since it compares false with everything.
    const float ulp =
        std::nextafter(std::fabs(rounded), std::numeric_limits<float>::infinity()) - std::fabs(rounded);
    EXPECT_LE(std::fabs(got - rounded), ulp)
        << what << "(" << input << ") = " << got << ", expected " << rounded;
}

TEST(MathTest, OwnFunctionsMatchTheCorrectResultOverTheirRange) {
    for (int i = -2000; i <= 2000; ++i) {
        const float x = static_cast<float>(i) * 0.0005f;  // [-1, 1]
        // The reference gets x after its rounding to float, so that rounding is not counted as an
        // error of the function.
        ExpectWithinOneUlp(Math::Asin(x), std::asin(static_cast<double>(x)), "Asin", x);
        ExpectWithinOneUlp(Math::Acos(x), std::acos(static_cast<double>(x)), "Acos", x);
        const float a = static_cast<float>(i) * 0.0015f;  // [-3, 3] radians, past both poles of tan
        ExpectWithinOneUlp(Math::Tan(a), std::tan(static_cast<double>(a)), "Tan", a);
        // With x * 9 running from about -9 to 9 and y of both signs, all four quadrants are
        // covered. A failure message shows only y.
        for (float y : {-7.5f, -1.0f, -0.001f, 0.25f, 3.0f, 1000.0f}) {
            ExpectWithinOneUlp(Math::Atan2(y, x * 9), std::atan2(static_cast<double>(y), x * 9.0), "Atan2",
                               y);
        }
    }
}

TEST(MathTest, Atan2KeepsTheLibrarysEdgeCases) {
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float y, x;
    } cases[] = {{0.0f, 1.0f},  {-0.0f, 1.0f}, {0.0f, -1.0f}, {-0.0f, -1.0f}, {0.0f, -0.0f}, {2.0f, 0.0f},
                 {-2.0f, 0.0f}, {inf, 3.0f},   {1.0f, inf},   {1.0f, -inf},   {inf, inf},    {-inf, -inf}};
    for (const auto& c : cases) {
        const float got = Math::Atan2(c.y, c.x);
        const float expected = std::atan2(c.y, c.x);
        EXPECT_FLOAT_EQ(got, expected) << "Atan2(" << c.y << ", " << c.x << ")";
        // 0.0f and -0.0f compare equal, so the sign is checked apart: Atan2(-0, 1) is -0, and
        // Atan2(-0, -1) is -pi where Atan2(0, -1) is pi.
        EXPECT_EQ(std::signbit(got), std::signbit(expected)) << "Atan2(" << c.y << ", " << c.x << ")";
    }
    EXPECT_TRUE(std::isnan(Math::Atan2(std::nanf(""), 1.0f)));
    EXPECT_TRUE(std::isnan(Math::Asin(1.5f)));
    EXPECT_TRUE(std::isnan(Math::Acos(-1.0001f)));
    EXPECT_TRUE(std::isnan(Math::Tan(inf)));
}

TEST(MathTest, RotateTowardsTurnsAtMostTheStepTheShorterWay) {
    const Quaternion from = Math::Euler(0, 10, 0);
    const Quaternion to = Math::Euler(0, 100, 0);
    EXPECT_NEAR(Math::Angle(from, to), 90, 1e-3);

    const Quaternion step = Math::RotateTowards(from, to, 30);
    EXPECT_NEAR(Math::Angle(from, step), 30, 1e-3);
    EXPECT_NEAR(Math::Angle(step, to), 60, 1e-3);
    EXPECT_NEAR(Math::EulerAngles(step).y, 40, 1e-3);

    // The limit exceeds the 90 degrees left, so the turn ends at the target instead of half a
    // degree past it.
    EXPECT_EQ(Math::RotateTowards(from, to, 90.5f), to);
    // Equal ends leave no angle to turn; the result must still be a proper rotation.
    EXPECT_EQ(Math::RotateTowards(from, from, 5), from);
    // 350 degrees one way is 10 the other.
    const Quaternion near = Math::Euler(0, 0, 0);
    const Quaternion far = Math::Euler(0, 350, 0);
    EXPECT_NEAR(Math::Angle(near, far), 10, 1e-3);
    // The shorter way runs backwards through zero: 4 degrees down from 0 is 356.
    EXPECT_NEAR(Math::EulerAngles(Math::RotateTowards(near, far, 4)).y, 356, 1e-3);
}

}  // namespace
