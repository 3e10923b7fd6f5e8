/*
 * Checks the arithmetic that places the parts of the details pages and the rules that drive the
 * picture book page. The layout functions are called with plain numbers and rectangles, and the
 * expected values are mostly written out as sums that show the formula. The picture book functions
 * map an entry state or a View to what is shown or done next, so their tables can run without
 * building a page.
 */
#include <gtest/gtest.h>

#include "menu/chara_view/MenuCharaDetailsLayout.h"
#include "menu/chara_view/MenuStateTemplate_PictureBookCharaDetails.h"

namespace {

using engine::Rect;
using engine::Vec2;

// Y runs upward and the area hangs below 0, from -contentsHeight to titleBottom. In the first case
// it is 828 high and the block takes 68 + 429 = 497. Half of the remaining 331 is 165.5, which
// gives -900 + 165.5 = -734.5. In the last case the block is 33 higher than the area and sticks
// out by 16.5 at both ends.
TEST(MenuCharaDetailsLayoutTest, InfoBodyCentresButtonsAndWindowUnderTheTitle) {
    struct Case {
        float contentsHeight;
        float titleBottom;
        float windowHeight;
        float bodyY;
    };
    const Case cases[] = {
        {900, -72, 429, -734.5f},
        // No window: the 68 points under it still count.
        {900, -72, 0, -520},
        // A shorter area with no title bar.
        {464, 0, 429, -480.5f},
    };
    for (const Case& c : cases) {
        const float y =
            MenuCharaDetailsLayout::infoBodyY(c.contentsHeight, c.titleBottom, c.windowHeight);
        // The exact position is checked first, then the centring itself, which does not depend on
        // the figures in the table.
        EXPECT_FLOAT_EQ(y, c.bodyY) << c.contentsHeight << " " << c.windowHeight;
        // The block's bottom and top lie equally far from the area's bottom and the title.
        EXPECT_FLOAT_EQ(y - -c.contentsHeight, c.titleBottom - (y + 68 + c.windowHeight));
    }
}

TEST(MenuCharaDetailsLayoutTest, PictureAndFrameStandUnderTheTopOfTheDetailsWindow) {
    // The base lies 50 under the window's top: 0 + 429 - 50 = 379. The frame goes another 50 down,
    // to 329.
    const float base = MenuCharaDetailsLayout::pictureBase(0, 429);
    EXPECT_FLOAT_EQ(base, 379);
    EXPECT_FLOAT_EQ(MenuCharaDetailsLayout::frameY(base), 329);
    // Raising the window by 136 raises the base by the same amount.
    EXPECT_FLOAT_EQ(MenuCharaDetailsLayout::pictureBase(136, 429), 515);
}

// The scale is the size of rectangle 1 divided by 66 and 30, so 132 by 60 gives 2 and 2. For the
// position, rectangle 0 is centred on the picture, whose middle is at x 360. Rectangle 1 is then
// measured from its left and top edges, and its height comes off too because y runs upward. The
// centred part lands at 360 - 100 + 10 = 270 and 379 + 200 + 50 - 20 - 15 = 594.
TEST(MenuCharaDetailsLayoutTest, OverlayCoversRectangleOneOfTheCut) {
    struct Case {
        const char* name;
        Rect r0;
        Rect r1;
        float pictureHeight;
        Vec2 scale;
        Vec2 position;
    };
    const Case cases[] = {
        // Rectangle 0 as large as the picture: rectangle 1 is read down from the picture's top.
        {"whole picture", Rect(0, 0, 300, 400), Rect(40, 60, 132, 60), 400, Vec2(2, 2),
         Vec2(360 - 150 + 40, 379 + 400 - 60 - 60)},
        // A smaller rectangle 0 centred on the picture.
        {"centred part", Rect(0, 0, 200, 100), Rect(10, 20, 33, 15), 400, Vec2(0.5f, 0.5f),
         Vec2(360 - 100 + 10, 379 + 200 + 50 - 20 - 15)},
        // A missing cut: zero rectangles, an overlay without size.
        {"no cut", Rect(), Rect(), 400, Vec2(0, 0), Vec2(360, 379 + 200)},
    };
    for (const Case& c : cases) {
        const Vec2 scale = MenuCharaDetailsLayout::overlayScale(c.r1);
        EXPECT_FLOAT_EQ(scale.x, c.scale.x) << c.name;
        EXPECT_FLOAT_EQ(scale.y, c.scale.y) << c.name;
        const Vec2 position =
            MenuCharaDetailsLayout::overlayPosition(379, c.r0, c.r1, c.pictureHeight);
        EXPECT_FLOAT_EQ(position.x, c.position.x) << c.name;
        EXPECT_FLOAT_EQ(position.y, c.position.y) << c.name;
    }
}

// The origin's y is the sum of box, header and offset: 136 + 94 + 100 = 330. Only the footer comes
// off the height, 960 - 136 = 824. The width is the box's x plus its width, 44 + 632 = 676.
TEST(MenuCharaDetailsLayoutTest, HitRectangleTakesTheBoxRightEdgeAndTheVisibleHeight) {
    struct Case {
        const char* name;
        Rect box;
        float header;
        float offset;
        float footer;
        Rect expected;
    };
    const Case cases[] = {
        // The details window of a details page: 632 wide from x 44, at the bottom.
        {"details page", Rect(44, 0, 632, 429), 0, 100, 0, Rect(44, 100, 676, 960)},
        // The comment window of the picture book, at (360, 275) by its bottom.
        {"picture book", Rect(60, 275, 600, 215), 0, -200, 0, Rect(60, 75, 660, 960)},
        // Header and footer heights move the origin and shorten the height.
        {"with header and footer", Rect(44, 136, 632, 429), 94, 100, 136, Rect(44, 330, 676, 824)},
    };
    for (const Case& c : cases) {
        const Rect rect = MenuCharaDetailsLayout::hitRect(c.box, c.header, c.offset, 960, c.footer);
        EXPECT_FLOAT_EQ(rect.origin.x, c.expected.origin.x) << c.name;
        EXPECT_FLOAT_EQ(rect.origin.y, c.expected.origin.y) << c.name;
        EXPECT_FLOAT_EQ(rect.size.width, c.expected.size.width) << c.name;
        EXPECT_FLOAT_EQ(rect.size.height, c.expected.size.height) << c.name;
    }
}

using Page = MenuStateTemplate_PictureBookCharaDetails;

// State 2 opens on the details window and state 1 on the comment in mode 1. The picture matters
// only for the button, and only in state 2.
TEST(PictureBookStateTableTest, OpeningFollowsTheEntryState) {
    struct Case {
        int state;
        bool hasPicture;
        bool details;
        bool comment;
        int commentMode;
        bool button;
    };
    const Case cases[] = {
        {2, true, true, false, 0, true},
        // Seen only: the hidden texts, no details window, no zoom.
        {1, true, false, true, 1, false},
        // Nothing to zoom without a picture.
        {2, false, true, false, 0, false},
        {1, false, false, true, 1, false},
    };
    for (const Case& c : cases) {
        const Page::Opening opening = Page::openingFor(c.state, c.hasPicture);
        EXPECT_EQ(opening.detailsVisible, c.details) << c.state << c.hasPicture;
        EXPECT_EQ(opening.commentVisible, c.comment) << c.state << c.hasPicture;
        EXPECT_EQ(opening.commentMode, c.commentMode) << c.state << c.hasPicture;
        EXPECT_EQ(opening.buttonVisible, c.button) << c.state << c.hasPicture;
    }
}

TEST(PictureBookStateTableTest, ButtonEnlargesWhileAWindowShowsAndRestoresWhenNoneDoes) {
    using Action = Page::ButtonAction;
    struct Case {
        const char* name;
        Page::View view;
        Action action;
    };
    // The two zooming rows differ from the enlarged and details rows only in the last flag. While
    // it is false the button does nothing, so a second press cannot interrupt a zoom.
    const Case cases[] = {
        {"details shown", {true, false, true, false, true}, Action::Enlarge},
        {"comment shown", {false, true, true, false, true}, Action::Enlarge},
        {"enlarged", {false, false, false, true, true}, Action::Restore},
        {"still zooming in", {false, false, false, true, false}, Action::None},
        {"still zooming out", {true, false, true, false, false}, Action::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Page::buttonActionFor(c.view), c.action) << c.name;
}

TEST(PictureBookStateTableTest, PageTouchFlipsObtainedEntriesAndRestoresTheZoom) {
    using Action = Page::TouchAction;
    struct Case {
        const char* name;
        int state;
        Page::View view;
        Action action;
    };
    // A flip needs state 2 and a visible window, and it ignores the last flag. Restoring needs
    // both that flag and the one before it, which is why the two rows with just one of them set
    // give None.
    const Case cases[] = {
        {"details to comment", 2, {true, false, true, false, true}, Action::ShowComment},
        {"comment to details", 2, {false, true, true, false, true}, Action::ShowDetails},
        // The flip does not wait for the picture.
        {"flip while moving", 2, {true, false, true, false, false}, Action::ShowComment},
        {"enlarged and idle", 2, {false, false, false, true, true}, Action::Restore},
        {"enlarged, still zooming", 2, {false, false, false, true, false}, Action::None},
        {"enlarged, label not yet back", 2, {false, false, false, false, true}, Action::None},
        {"seen only", 1, {false, true, true, false, true}, Action::None},
        {"unknown state", 0, {true, false, true, false, true}, Action::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Page::touchActionFor(c.state, c.view), c.action) << c.name;
}

}  // namespace
