/*
 * Digit counting, min and max, and trigonometry in degrees are checked against fixed tables, and
 * the random generator against the rules for its ranges. Some draws come from the shared Singleton
 * instance and others from local vlt::Math objects, which can be seeded or given a script without
 * touching the shared one. rand() includes both ends of its range, while frand() leaves out the
 * upper end. Scripted values are used up before the generator is asked again.
 */
#include "framework/Math.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

namespace {

TEST(Math, GetDigitsCountsDecimalDigitsOfTheMagnitude) {
    // Zero still counts as one digit. INT_MIN is the hard case: its magnitude 2147483648 does not
    // fit an int32_t, so simply negating it would overflow.
    const struct {
        int32_t n;
        int32_t digits;
    } cases[] = {{0, 1},     {9, 1},      {10, 2},       {-120, 3},
                 {99999, 5}, {100000, 6}, {INT_MAX, 10}, {INT_MIN, 10}};
    for (const auto& c : cases)
        EXPECT_EQ(vlt::Math::getDigits(c.n), c.digits) << c.n;
}

TEST(Math, MinAndMax) {
    EXPECT_EQ(vlt::Math::min(3, 3), 3);
    EXPECT_EQ(vlt::Math::max(3, 3), 3);
    EXPECT_EQ(vlt::Math::min(-1, 2), -1);
    EXPECT_EQ(vlt::Math::min(2, -1), -1);
    EXPECT_EQ(vlt::Math::max(-1, 2), 2);
    EXPECT_EQ(vlt::Math::max(2, -1), 2);
}

TEST(Math, SineAndCosineTakeDegrees) {
    const struct {
        float degrees;
        float sine;
        float cosine;
    } cases[] = {{0, 0, 1},    {30, 0.5f, 0.8660254f}, {90, 1, 0},
                 {180, 0, -1}, {270, -1, 0},           {360, 0, 1},
                 {-90, -1, 0}};
    for (const auto& c : cases) {
        // The conversion from degrees to radians is inexact, so sin(180) comes out near zero and
        // not equal to it; hence the tolerance.
        EXPECT_NEAR(vlt::Math::sin(c.degrees), c.sine, 1e-6) << c.degrees;
        EXPECT_NEAR(vlt::Math::cos(c.degrees), c.cosine, 1e-6) << c.degrees;
    }
}

TEST(Math, RandOfOneValueRangeAlwaysYieldsIt) {
    vlt::Math& math = vlt::Singleton<vlt::Math>::getInstance();
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(math.rand(5, 5), 5);
}

TEST(Math, RandCoversBothEndsAndNothingOutside) {
    vlt::Math& math = vlt::Singleton<vlt::Math>::getInstance();
    std::set<int32_t> seen;
    // With 8 possible values, the chance that 4000 even draws miss a given one is (7/8)^4000,
    // which is practically zero.
    for (int i = 0; i < 4000; ++i) {
        const int32_t value = math.rand(0, 7);
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 7);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 8u);
}

TEST(Math, FrandStaysInTheHalfOpenRange) {
    vlt::Math& math = vlt::Singleton<vlt::Math>::getInstance();
    for (int i = 0; i < 10000; ++i) {
        const float direction = math.frand(0, 360);
        ASSERT_GE(direction, 0.0f);
        ASSERT_LT(direction, 360.0f);
        const float scale = math.frand(0.5f, 0.75f);
        ASSERT_GE(scale, 0.5f);
        ASSERT_LT(scale, 0.75f);
    }
}

TEST(Math, EachGeneratorIsSeededAfresh) {
    vlt::Math first;
    vlt::Math second;
    bool differ = false;
    // A single pair of draws could agree by chance; eight equal pairs in a row from this range
    // would mean equal seeds.
    for (int i = 0; i < 8 && !differ; ++i)
        differ = first.rand(0, INT_MAX) != second.rand(0, INT_MAX);
    EXPECT_TRUE(differ);
}

TEST(Math, TheSameSeedDrawsTheSameSequence) {
    vlt::Math first;
    vlt::Math second;
    first.seed(20161201);
    second.seed(20161201);
    for (int i = 0; i < 16; ++i) {
        ASSERT_EQ(first.rand(0, INT_MAX), second.rand(0, INT_MAX));
        ASSERT_EQ(first.frand(0, 100), second.frand(0, 100));
    }
}

TEST(Math, ScriptedDrawsAnswerInOrderAcrossBothKindsAndClampIntoTheRange) {
    vlt::Math math;
    // Both kinds of draw read one queue: rand() takes 3, frand() 42.5, rand() cuts 9.9 to 9, then
    // -4 becomes 0 and 250 becomes 7. The final 100 has to land just below the excluded end.
    math.scriptDraws({3, 42.5, 9.9, -4, 250, 100});
    EXPECT_EQ(math.rand(0, 7), 3);
    EXPECT_FLOAT_EQ(math.frand(0, 100), 42.5f);
    EXPECT_EQ(math.rand(0, 20), 9);  // the integer part
    EXPECT_EQ(math.rand(0, 7), 0);   // below the range
    EXPECT_EQ(math.rand(0, 7), 7);   // above it
    const float top = math.frand(0, 100);
    EXPECT_LT(top, 100.0f);  // the range stays half-open
    EXPECT_GT(top, 99.99f);
    EXPECT_EQ(math.scriptedDrawsLeft(), 0u);
    // With the script used up the generator answers again.
    const int32_t drawn = math.rand(10, 12);
    EXPECT_GE(drawn, 10);
    EXPECT_LE(drawn, 12);
}

TEST(Math, AnEmptyRangeAnswersItsStartAndLogs) {
    std::vector<std::string> lines;
    engine::setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    vlt::Math math;
    math.scriptDraws({5});
    EXPECT_EQ(math.rand(0, -1), 0);
    EXPECT_EQ(math.frand(3, 2), 3.0f);
    EXPECT_EQ(math.frand(2, 2), 2.0f);
    // The sink holds a reference to the local list, so it is taken out before the list goes out of
    // scope.
    engine::setLogSink(nullptr);
    // Three calls were made, yet two lines are expected: one of the ranges is answered without a
    // log line.
    EXPECT_EQ(lines.size(), 2u);
    // An empty range takes no scripted value.
    EXPECT_EQ(math.scriptedDrawsLeft(), 1u);
}

}  // namespace
