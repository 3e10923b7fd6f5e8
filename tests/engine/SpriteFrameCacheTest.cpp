/*
 * Checks the sprite frame cache that turns .plist frame lists into named frames. The parameterised
 * test reads lists of three formats and compares a frame's rectangle, rotation, offset and
 * original size with a table. The remaining tests cover the bookkeeping around loading: repeated
 * adds, removal by file, lists that fail to load, and names that are not found. All of them go
 * through the one shared cache instance, so the order of adds, overrides and removals inside a
 * test decides what a name resolves to.
 */
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "support/DrawingTest.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using engine::Rect;
using engine::Size;
using engine::SpriteFrame;
using engine::SpriteFrameCache;
using engine::Vec2;

namespace {

// One row of the format table: the list to load, the frame to look up in it, and the values that
// frame must report. The name doubles as the test's suffix, so it has to be unique and made of
// letters, digits or underscores, as GoogleTest requires.
struct FrameCase {
    const char* name;
    const char* plist;
    const char* frameName;
    Rect rect;
    // When this is true, rect still carries the expected width and height as the frame reports
    // them: the rotated row expects 30 by 20 together with the flag.
    bool rotated;
    Vec2 offset;
    Size originalSize;

    // GoogleTest finds this by argument-dependent lookup and prints the row's name in messages;
    // without it the struct would be dumped as raw bytes.
    friend void PrintTo(const FrameCase& c, std::ostream* out) { *out << c.name; }
};

// Joins the drawing fixture with a FrameCase parameter, so the TEST_P body runs once for each row,
// each time on a new fixture object.
class SpriteFrameCacheFormatTest : public testing_support::DrawingTest,
                                   public testing::WithParamInterface<FrameCase> {};

class SpriteFrameCacheTest : public testing_support::DrawingTest {
protected:
    SpriteFrameCache* cache() { return SpriteFrameCache::getInstance(); }
};

}  // namespace

TEST_P(SpriteFrameCacheFormatTest, FramesCarryTheirRectangleOffsetAndOriginalSize) {
    const FrameCase& c = GetParam();
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(c.plist);
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(c.frameName);
    // Fatal, because the lines below dereference the frame.
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getRect(), c.rect);
    EXPECT_EQ(frame->isRotated(), c.rotated);
    EXPECT_EQ(frame->getOffset(), c.offset);
    EXPECT_EQ(frame->getOriginalSize(), c.originalSize);
    ASSERT_NE(frame->getTexture(), nullptr);
    // Holds for each row because the lists in the table are all expected to lead to a 128 by 64
    // picture. A new row whose sheet has another size would fail here.
    EXPECT_EQ(frame->getTexture()->getContentSize(), Size(128, 64));
}

// Rows differ in list format and in trimming. In the rotated row a 30 by 20 rectangle belongs to a
// 34 by 24 original, so mixing up the two sizes shows. The alias row repeats the values of
// packed.png, since a second name must lead to the same picture area. The lambda makes the row
// name the suffix of the test name.
INSTANTIATE_TEST_SUITE_P(
    Formats, SpriteFrameCacheFormatTest,
    testing::Values(
        FrameCase{"Format2", "sheet.plist", "icon.png", Rect(0, 0, 40, 60), false, Vec2(0, 0), Size(40, 60)},
        FrameCase{"Format2Rotated", "sheet.plist", "trimmed.png", Rect(40, 0, 30, 20), true, Vec2(2, -1),
                  Size(34, 24)},
        FrameCase{"Format0", "sheet_format0.plist", "old.png", Rect(4, 8, 20, 10), false, Vec2(1.5f, 0),
                  Size(24, 12)},
        FrameCase{"Format3", "sheet_format3.plist", "packed.png", Rect(100, 40, 16, 18), false, Vec2(-1, 2),
                  Size(20, 22)},
        FrameCase{"Format3Alias", "sheet_format3.plist", "packed_alias.png", Rect(100, 40, 16, 18), false,
                  Vec2(-1, 2), Size(20, 22)}),
    [](const testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

TEST_F(SpriteFrameCacheTest, AddingAFileAgainChangesNothing) {
    cache()->addSpriteFramesWithFile("sheet.plist");
    ASSERT_TRUE(cache()->isSpriteFramesWithFileLoaded("sheet.plist"));
    // A frame put under one of the file's names by hand survives a second add of the file.
    SpriteFrame* custom = SpriteFrame::create("picture.png", Rect(0, 0, 10, 10));
    // From here icon.png means the custom frame instead of the one the list brought in, which
    // makes a reload visible: it would put the list's frame back.
    cache()->addSpriteFrame(custom, "icon.png");
    cache()->addSpriteFramesWithFile("sheet.plist");
    EXPECT_EQ(cache()->getSpriteFrameByName("icon.png"), custom);
    // The names that were not overridden must still resolve after the second add.
    EXPECT_NE(cache()->getSpriteFrameByName("panel.png"), nullptr);
}

// Removal goes by which frames the file brought in, not by name alone. A frame set by hand under
// panel.png, a name the sheet also uses, stays, and so do the frames of another list.
TEST_F(SpriteFrameCacheTest, RemovingAFileRemovesOnlyItsOwnFrames) {
    cache()->addSpriteFramesWithFile("sheet.plist");
    cache()->addSpriteFramesWithFile("sheet_format3.plist");
    SpriteFrame* kept = SpriteFrame::create("picture.png", Rect(0, 0, 10, 10));
    // Takes over a name that sheet.plist has already filled, so the removal below meets a frame
    // under that name which is not the file's own.
    cache()->addSpriteFrame(kept, "panel.png");

    cache()->removeSpriteFramesFromFile("sheet.plist");
    EXPECT_FALSE(cache()->isSpriteFramesWithFileLoaded("sheet.plist"));
    EXPECT_EQ(cache()->getSpriteFrameByName("icon.png"), nullptr);
    EXPECT_EQ(cache()->getSpriteFrameByName("trimmed.png"), nullptr);
    EXPECT_EQ(cache()->getSpriteFrameByName("panel.png"), kept);
    EXPECT_NE(cache()->getSpriteFrameByName("packed.png"), nullptr);

    // Loaded again after the removal, the frames come back.
    cache()->addSpriteFramesWithFile("sheet.plist");
    // Depends on the removal also clearing the loaded mark; otherwise the add would be skipped as
    // a repeat and the name would stay null.
    EXPECT_NE(cache()->getSpriteFrameByName("icon.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, ListsThatCannotBeLoadedAddNothing) {
    cache()->addSpriteFramesWithFile("missing.plist");
    EXPECT_FALSE(cache()->isSpriteFramesWithFileLoaded("missing.plist"));
    cache()->addSpriteFramesWithFile("broken_texture.plist");
    // A failed load must leave no loaded mark, or the later add of the same list with an explicit
    // picture would be ignored.
    EXPECT_FALSE(cache()->isSpriteFramesWithFileLoaded("broken_texture.plist"));
    EXPECT_EQ(cache()->getSpriteFrameByName("lost.png"), nullptr);
    // A list whose picture is given separately.
    cache()->addSpriteFramesWithFile("broken_texture.plist", "sheet.png");
    EXPECT_NE(cache()->getSpriteFrameByName("lost.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, MissingFrameIsNullUnlessPlaceholdersAreOn) {
    // Relies on placeholders being off when the test starts.
    EXPECT_EQ(cache()->getSpriteFrameByName("nothing.png"), nullptr);
    engine::TextureCache::setPlaceholdersForMissingArt(true);
    SpriteFrame* placeholder = cache()->getSpriteFrameByName("nothing.png");
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->getOriginalSize(),
              Size(engine::PLACEHOLDER_PICTURE_SIZE, engine::PLACEHOLDER_PICTURE_SIZE));
    EXPECT_FALSE(cache()->hasSpriteFrame("nothing.png"));
}

// Without the game's art every list is missing: the first says so for all, the rest are traces.
TEST_F(SpriteFrameCacheTest, WithPlaceholdersOnlyTheFirstMissingListIsSaid) {
    engine::TextureCache::setPlaceholdersForMissingArt(true);
    testing::internal::CaptureStderr();
    cache()->addSpriteFramesWithFile("missing.plist");
    cache()->addSpriteFramesWithFile("also_missing.plist");
    // The whole captured text is compared, so a line on stderr about also_missing.plist would fail
    // this. Reading the capture also ends it, which is why a second one is started below.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "SpriteFrameCache: the frame lists of the game's art are not here (\"missing.plist\" "
              "the first); their pictures are drawn as placeholders\n");

    // With placeholders off, a missing list is reported by its own name again, even though the
    // general message has already been given.
    engine::TextureCache::setPlaceholdersForMissingArt(false);
    testing::internal::CaptureStderr();
    cache()->addSpriteFramesWithFile("still_missing.plist");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "SpriteFrameCache: cannot read the frame list \"still_missing.plist\"\n");
}
