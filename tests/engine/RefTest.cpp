/*
 * Checks object lifetime and the value containers built on it. Objects from create start with one
 * reference that belongs to the autorelease pool, and the end of a frame gives it up; Vector and
 * Map add one reference for each element they hold. The reference tests follow this through exact
 * counts and a tally of living objects. The Value tests cover conversions between types and the
 * independence of copies.
 */
#include "engine/AutoreleasePool.h"
#include "engine/Map.h"
#include "engine/Node.h"
#include "engine/Value.h"

#include <cmath>
#include "engine/Vector.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

// Counts the objects of its kind that are alive.
class Counted : public Ref {
public:
    // Raised by the constructor and lowered by the destructor. Each test that uses it has to bring
    // it back to 0, because the next one relies on that.
    static int alive;
    static Counted* create() { return finishCreate(new Counted(), true); }
    ~Counted() override { --alive; }

private:
    // Private, so an object can be made only through create and always starts out in the pool.
    Counted() { ++alive; }
};
int Counted::alive = 0;

class RefTest : public testing_support::EngineTest {};

TEST_F(RefTest, AutoreleasedObjectLivesUntilTheFrameEnds) {
    Counted* kept = Counted::create();
    Counted::create();
    // Adds a second reference beside the pool's, so this object survives the frame and the other
    // doesn't.
    kept->retain();
    EXPECT_EQ(Counted::alive, 2);
    runFrames(1);
    EXPECT_EQ(Counted::alive, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    // Gives up the last reference, which destroys the object at once without waiting for a frame.
    kept->release();
    EXPECT_EQ(Counted::alive, 0);
}

TEST_F(RefTest, CreateIsNullWhenInitFails) {
    class Failing : public Node {
    public:
        static Failing* create() {
            Failing* node = new Failing();
            // finishCreate gets the result of init: on true it returns the object autoreleased, on
            // false it returns null.
            return finishCreate(node, node->init());
        }
        bool init() override { return false; }
    };
    // Measured first because the pool may already hold objects from the set-up; the point is that
    // a failed create adds none.
    const size_t pooled = AutoreleasePool::getInstance()->size();
    EXPECT_EQ(Failing::create(), nullptr);
    EXPECT_EQ(AutoreleasePool::getInstance()->size(), pooled);
}

TEST_F(RefTest, VectorHoldsOneReferencePerElement) {
    Counted* a = Counted::create();
    Counted* b = Counted::create();
    {
        Vector<Counted*> vector;
        vector.pushBack(a);
        vector.pushBack(b);
        vector.pushBack(a);
        // One from the pool and two from the vector, which holds a twice.
        EXPECT_EQ(a->getReferenceCount(), 3u);
        {
            Vector<Counted*> copy = vector;
            // A copy takes its own references, two more for a, and gives them back at the end of
            // its block.
            EXPECT_EQ(a->getReferenceCount(), 5u);
        }
        EXPECT_EQ(a->getReferenceCount(), 3u);
        // Removes only the first occurrence of a, leaving b and a.
        vector.eraseObject(a);
        EXPECT_EQ(a->getReferenceCount(), 2u);
        EXPECT_EQ(vector.at(0), b);
        // Puts a in b's place: b falls back to the pool's reference, and a is held twice again.
        vector.replace(0, a);
        EXPECT_EQ(b->getReferenceCount(), 1u);
        // A move hands over the references without touching the counts, so a stays at 3 and the
        // source is left empty.
        Vector<Counted*> moved = std::move(vector);
        EXPECT_TRUE(vector.empty());
        EXPECT_EQ(a->getReferenceCount(), 3u);
    }
    EXPECT_EQ(a->getReferenceCount(), 1u);
    runFrames(1);
    EXPECT_EQ(Counted::alive, 0);
}

TEST_F(RefTest, MapReleasesTheValueItReplaces) {
    Counted* first = Counted::create();
    Counted* second = Counted::create();
    Map<std::string, Counted*> map;
    map.insert("key", first);
    // Inserting under an existing key replaces the value and gives up the map's reference to the
    // old one, so first is back to the pool's alone.
    map.insert("key", second);
    EXPECT_EQ(first->getReferenceCount(), 1u);
    EXPECT_EQ(second->getReferenceCount(), 2u);
    EXPECT_EQ(map.at("key"), second);
    // A missing key gives null and is not an error.
    EXPECT_EQ(map.at("missing"), nullptr);
    {
        Map<std::string, Counted*> copy = map;
        EXPECT_EQ(second->getReferenceCount(), 3u);
    }
    EXPECT_EQ(map.erase("key"), 1u);
    EXPECT_EQ(second->getReferenceCount(), 1u);
    runFrames(1);
    EXPECT_EQ(Counted::alive, 0);
}

// One Value and what each of the four conversions must return for it.
struct ConversionCase {
    const char* name;
    Value value;
    int asInt;
    float asFloat;
    bool asBool;
    std::string asString;
    friend void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.name; }
};

// Plain GoogleTest base, since a Value needs no engine.
class ValueConversion : public testing::TestWithParam<ConversionCase> {};

// A string is read as far as it forms a number, so "12abc" gives 12 and "abc" gives 0. As a bool,
// "0" and "false" are false but other text such as "abc" is true, even where its number is 0.
TEST_P(ValueConversion, ConvertsLikeTheCLibrary) {
    const ConversionCase& c = GetParam();
    EXPECT_EQ(c.value.asInt(), c.asInt);
    EXPECT_FLOAT_EQ(c.value.asFloat(), c.asFloat);
    EXPECT_EQ(c.value.asBool(), c.asBool);
    EXPECT_EQ(c.value.asString(), c.asString);
}

// The smallest int is written as -2147483647 - 1 because 2147483648 doesn't fit an int, so
// negating that literal would give a wider type.
INSTANTIATE_TEST_SUITE_P(
    Values, ValueConversion,
    testing::Values(ConversionCase{"None", Value(), 0, 0, false, ""},
                    ConversionCase{"Int", Value(42), 42, 42, true, "42"},
                    ConversionCase{"Zero", Value(0), 0, 0, false, "0"},
                    ConversionCase{"Double", Value(2.75), 2, 2.75f, true, "2.75"},
                    ConversionCase{"NegativeFloat", Value(-1.5f), -1, -1.5f, true, "-1.5"},
                    ConversionCase{"True", Value(true), 1, 1, true, "true"},
                    ConversionCase{"NumericString", Value("12abc"), 12, 12, true, "12abc"},
                    ConversionCase{"FloatString", Value("3.5"), 3, 3.5f, true, "3.5"},
                    ConversionCase{"ZeroString", Value("0"), 0, 0, false, "0"},
                    ConversionCase{"FalseString", Value("false"), 0, 0, false, "false"},
                    ConversionCase{"Text", Value("abc"), 0, 0, true, "abc"},
                    ConversionCase{"HugeStringSaturates", Value("99999999999"), 2147483647, 1e11f, true,
                                   "99999999999"},
                    ConversionCase{"HugeNegativeStringSaturates", Value(" -99999999999x"), -2147483647 - 1,
                                   -1e11f, true, " -99999999999x"},
                    ConversionCase{"Vector", Value(ValueVector{Value(1)}), 0, 0, false, ""}),
    [](const testing::TestParamInfo<ConversionCase>& info) { return info.param.name; });

// Casting an out-of-range double or a NaN to int is undefined in C++, so the conversion has to
// limit the value first: to the nearest end of the int range, or to 0 for NaN.
TEST(ValueConversionLimits, OutOfRangeNumbersSaturate) {
    EXPECT_EQ(Value(1e300).asInt(), 2147483647);
    EXPECT_EQ(Value(-1e300).asInt(), -2147483647 - 1);
    EXPECT_EQ(Value(std::nan("")).asInt(), 0);
}

TEST(ValueContainers, HoldNestedValuesAndCopyDeeply) {
    ValueMap map{{"list", Value(ValueVector{Value(1), Value("two")})}, {"n", Value(3)}};
    Value value(map);
    Value copy = value;
    // Changes the copy in place. The original still holds 3, so the two don't share a map.
    copy.asValueMap()["n"] = Value(4);
    EXPECT_EQ(value.asValueMap().at("n").asInt(), 3);
    EXPECT_EQ(copy.asValueMap().at("n").asInt(), 4);
    EXPECT_EQ(value.asValueMap().at("list").asValueVector().at(1).asString(), "two");
    // Being const, it can only be read: a number asked for its map gives an empty one and is not
    // turned into a map.
    const Value number(5);
    EXPECT_TRUE(number.asValueMap().empty());
}

}  // namespace
