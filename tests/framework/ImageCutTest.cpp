/*
 * Tests the reader of text files that list image rectangles, and the cache in front of it. The
 * fixture makes a temporary folder the search path, so each test writes a file there and loads it
 * by its bare name. The table covers well-formed and broken texts, and the remaining tests cover
 * missing files, indexes out of range and the reuse of cached objects.
 */
#include "framework/ImageCut.h"

#include "engine/FileUtils.h"
#include "framework/ImageCutCache.h"
#include "support/EngineTest.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using engine::Rect;
using vlt::ImageCut;

namespace {

// Three lines that come before the count. Their content does not matter to the reader, as the
// cases starting with "a", "b" and "c" show.
constexpr const char* kHeader = "ch0000001\n640x800\nversion\n";

class ImageCutTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils::getInstance()->setSearchPaths({folder.path()});
    }
    void TearDown() override {
        // The search paths belong to a shared object, so they are put back before the engine is
        // taken down.
        engine::FileUtils::getInstance()->reset();
        EngineTest::TearDown();
    }

    TemporaryFolder folder;
};

struct CutCase {
    const char* name;
    std::string text;
    std::vector<Rect> rects;

    friend void PrintTo(const CutCase& c, std::ostream* out) { *out << c.name; }
};

class ImageCutParseTest : public ImageCutTest, public testing::WithParamInterface<CutCase> {};

}  // namespace

TEST_P(ImageCutParseTest, ReadsTheAnnouncedRectangles) {
    const CutCase& c = GetParam();
    folder.write("ch0000001.imgcut", c.text);
    ImageCut* cut = ImageCut::create("ch0000001.imgcut");
    ASSERT_NE(cut, nullptr);
    // An assertion rather than an expectation, since the loop below would otherwise compare
    // rectangles that were never read.
    ASSERT_EQ(cut->getCount(), static_cast<int>(c.rects.size()));
    for (size_t i = 0; i < c.rects.size(); ++i)
        EXPECT_EQ(cut->getData(static_cast<int>(i)), c.rects[i]) << "rectangle " << i;
}

// The fourth line gives the count and each line after it one rectangle. The count is an upper
// bound: 5 announced with two lines present gives two, and a huge one must not be trusted for the
// list's size. An empty line still counts as a rectangle of zeros, while the end of the text gives
// none. In "-5, +6,7 ,8" signs and blanks around the numbers are accepted.
INSTANTIATE_TEST_SUITE_P(
    Files, ImageCutParseTest,
    testing::Values(
        CutCase{"TwoRectangles", std::string(kHeader) + "2\n0,0,640,800\n120,40,300,300\n",
                {Rect(0, 0, 640, 800), Rect(120, 40, 300, 300)}},
        CutCase{"CountAfterABlank", std::string(kHeader) + " 3\n1,1,1,1\n2,2,2,2\n3,3,3,3\n",
                {Rect(1, 1, 1, 1), Rect(2, 2, 2, 2), Rect(3, 3, 3, 3)}},
        CutCase{"CountFollowedByText",
                std::string(kHeader) + "3 rects\n1,1,1,1\n2,2,2,2\n3,3,3,3\n",
                {Rect(1, 1, 1, 1), Rect(2, 2, 2, 2), Rect(3, 3, 3, 3)}},
        CutCase{"ExtraFieldsIgnored", std::string(kHeader) + "1\n10,20,30,40,50\n",
                {Rect(10, 20, 30, 40)}},
        CutCase{"LinesAfterTheCountIgnored", std::string(kHeader) + "1\n1,2,3,4\n5,6,7,8\n",
                {Rect(1, 2, 3, 4)}},
        CutCase{"CarriageReturns", "a\r\nb\r\nc\r\n2\r\n1,2,3,4\r\n5,6,7,8\r\n",
                {Rect(1, 2, 3, 4), Rect(5, 6, 7, 8)}},
        CutCase{"SignsAndBlanks", std::string(kHeader) + "1\n-5, +6,7 ,8\n",
                {Rect(-5, 6, 7, 8)}},
        CutCase{"MissingFieldsReadZero", std::string(kHeader) + "2\n1,2\n\n",
                {Rect(1, 2, 0, 0), Rect(0, 0, 0, 0)}},
        CutCase{"FewerLinesThanAnnounced", std::string(kHeader) + "5\n1,2,3,4\n5,6,7,8",
                {Rect(1, 2, 3, 4), Rect(5, 6, 7, 8)}},
        CutCase{"HugeCountReadsWhatIsThere", std::string(kHeader) + "2147483647\n1,2,3,4\n",
                {Rect(1, 2, 3, 4)}},
        CutCase{"NegativeCount", std::string(kHeader) + "-2\n1,2,3,4\n", {}},
        CutCase{"CountNotANumber", std::string(kHeader) + "two\n1,2,3,4\n", {}},
        CutCase{"OnlyTheHeader", "a\nb\nc\n", {}},
        CutCase{"Empty", "", {}}));

TEST_F(ImageCutTest, AMissingFileHasNoRectangles) {
    ImageCut* cut = ImageCut::create("ch9999999.imgcut");
    // A missing file still gives an object, so callers get an empty list instead of null.
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->getCount(), 0);
    EXPECT_EQ(cut->getData(0), Rect::ZERO);
}

TEST_F(ImageCutTest, AnIndexOutsideTheListGivesAZeroRectangle) {
    folder.write("ch0000002.imgcut", std::string(kHeader) + "1\n1,2,3,4\n");
    ImageCut* cut = ImageCut::create("ch0000002.imgcut");
    // With one rectangle, 1 is the first index past the end.
    for (int index : {-1, 1, 2, 1000000})
        EXPECT_EQ(cut->getData(index), Rect::ZERO) << index;
    EXPECT_EQ(cut->getData(0), Rect(1, 2, 3, 4));
}

TEST_F(ImageCutTest, TheCacheReadsEachFileOnceAndKeepsItAlive) {
    folder.write("ch0000003.imgcut", std::string(kHeader) + "1\n1,1,1,1\n");
    folder.write("ch0000004.imgcut", std::string(kHeader) + "1\n4,4,4,4\n");
    ImageCut* first = ImageCut::createFromCache("ch0000003.imgcut");
    ASSERT_NE(first, nullptr);
    // A changed file is not read again.
    folder.write("ch0000003.imgcut", std::string(kHeader) + "2\n9,9,9,9\n9,9,9,9\n");
    // Lets frames pass in which an object that nobody retained would be released, so the cache has
    // to hold a reference of its own.
    runFrames(2);
    ImageCut* again = ImageCut::createFromCache("ch0000003.imgcut");
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->getCount(), 1);
    EXPECT_EQ(again->getData(0), Rect(1, 1, 1, 1));

    ImageCut* other = vlt::ImageCutCache::getInstance().get("ch0000004.imgcut");
    EXPECT_NE(other, first);
    EXPECT_EQ(other->getData(0), Rect(4, 4, 4, 4));
    // Adding a name that is already cached must keep the object handed out before, not replace it
    // with a newly read one.
    vlt::ImageCutCache::getInstance().add("ch0000004.imgcut");
    EXPECT_EQ(ImageCut::createFromCache("ch0000004.imgcut"), other);
}
