/*
 * Checks that random draws repeat for a given seed and keep to their bounds, and that text ids
 * keep their fixed values. The generator is shared state, so each random test seeds it first and
 * does not depend on which tests ran before.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/Hash.h"
#include "engine/core/Random.h"

using namespace Engine;

namespace {

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
    // Adds a float draw to an integer draw, so a break in the sequence of either kind shows in the
    // sum.
    auto draw = [] {
        std::vector<float> values;
        for (int i = 0; i < 20; ++i)
            values.push_back(Random::Range(0.0f, 10.0f) + float(Random::Range(0, 1000)));
        return values;
    };
    Random::InitState(1234);
    std::vector<float> first = draw();
    Random::InitState(1234);
    EXPECT_EQ(draw(), first);
    Random::InitState(4321);
    EXPECT_NE(draw(), first);
}

TEST(RandomTest, IntegerRangesExcludeTheUpperBound) {
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(-2, 3));
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    // An empty or reversed range gives its lower argument.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 1), 5);
}

TEST(RandomTest, FloatRangesStayWithinTheirBounds) {
    Random::InitState(7);
    // Starts outside the range on the wrong sides, so the first draw replaces both.
    float low = 10, high = -10;
    for (int i = 0; i < 5000; ++i) {
        float v = Random::Range(-1.0f, 1.0f);
        low = std::min(low, v);
        high = std::max(high, v);
        float u = Random::Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    EXPECT_GE(low, -1.0f);
    EXPECT_LE(high, 1.0f);
    // The outer 0.01 of a range 2 wide should get about 25 of the 5000 draws, so missing it would
    // mean the ends are not reached.
    EXPECT_LT(low, -0.99f);
    EXPECT_GT(high, 0.99f);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(HashTest, IdsAreStableAcrossRunsAndBuilds) {
    // FNV-1a: these values are part of saved animation controllers; they must never change.
    EXPECT_EQ(static_cast<uint32_t>(Hash::StringToId("")), 0x811c9dc5u);
    // Compared as unsigned bits, since this value is above the largest signed 32-bit integer.
    EXPECT_EQ(static_cast<uint32_t>(Hash::StringToId("a")), 0xe40c292cu);
    EXPECT_EQ(static_cast<uint32_t>(Hash::StringToId("foobar")), 0xbf9cf968u);
    // Also requires that ids can be computed at compile time.
    static_assert(Hash::StringToId("Speed") == Hash::StringToId(std::string_view("Speed")));
    EXPECT_NE(Hash::StringToId("Attack"), Hash::StringToId("attack"));
}

}  // namespace
