/*
 * Checks the chara icons piece by piece: the plain icon built from a record and a look, the one
 * built from a chara ID and level, and the picture book's icon. Static rules for splitting
 * numbers, placing stars and choosing pieces per look are tested first without a fixture. The rest
 * build real icons and read their children in drawing order, as picture names or as "clip", "node"
 * and #number. Pieces are direct children of the icon, so one that is left out shows up as a gap
 * in that list.
 */
#include "CharaViewTest.h"
#include "data/UserData.h"
#include "menu/chara_view/MenuCharaSprite.h"
#include "menu/chara_view/MenuCharaSpriteBuilder.h"
#include "menu/chara_view/MenuCharaSpriteByCharaID.h"
#include "menu/chara_view/MenuCharaSpriteForPictureBook.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Vec2;
using Look = MenuCharaSprite::Type;
using Builder = MenuCharaSpriteBuilder;
using Pieces = std::vector<std::string>;

// The children of an icon of chara 101 below its level cap in the full look, in drawing order.
const Pieces kFullLook = {"ui010501_01.png", "clip",
                          "ui010502_01.png", "ui010201_01.png",
                          "ui010301_01.png", "node",
                          "ui011601_01.png", "ui010506_02.png",
                          "ui010506_01.png", "ui010506_01.png",
                          "ui010506_01.png"};

// Appends at the end because a look's mark is the last child, drawn over the pieces before it.
Pieces plus(Pieces pieces, const std::string& extra) {
    pieces.push_back(extra);
    return pieces;
}

// Drops each piece equal to left, so leaving out the star picture takes away all three stars at
// once.
Pieces without(Pieces pieces, const std::string& left) {
    Pieces kept;
    for (const std::string& piece : pieces) {
        if (piece != left)
            kept.push_back(piece);
    }
    return kept;
}

TEST(MenuCharaSpriteRulesTest, DigitSplits) {
    // A level splits only into its last digit and what stands before it, so 100 gives 10 and 0,
    // not three numbers.
    const struct {
        int level;
        std::vector<int> numbers;
    } levels[] = {{1, {1}}, {9, {9}}, {10, {1, 0}}, {57, {5, 7}}, {100, {10, 0}}};
    for (const auto& c : levels)
        EXPECT_EQ(Builder::splitLevel(c.level), c.numbers) << c.level;

    // The units come first because the tens are later hung onto the units' number.
    const struct {
        int count;
        std::vector<int> numbers;  // units, then tens
    } chains[] = {{0, {0}}, {7, {7}}, {12, {2, 1}}, {30, {0, 3}}};
    for (const auto& c : chains)
        EXPECT_EQ(Builder::splitChainCount(c.count), c.numbers) << c.count;

    // The number of digits follows the size of the book, not the ID: at 1000 entries there are
    // four, and the plate moves 8.5 to the left. Chara 7 shows 007 at 999 entries and 0007 at
    // 1000.
    const struct {
        int charaID;
        size_t bookSize;
        std::vector<int> digits;
        float plateX;
    } catalogue[] = {
        {7, 0, {0, 0, 7}, 28.5f},     {7, 999, {0, 0, 7}, 28.5f},     {7, 1000, {0, 0, 0, 7}, 20},
        {123, 999, {1, 2, 3}, 28.5f}, {1234, 1000, {1, 2, 3, 4}, 20},
    };
    for (const auto& c : catalogue) {
        EXPECT_EQ(Builder::splitCatalogueNumber(c.charaID, c.bookSize), c.digits) << c.charaID;
        EXPECT_FLOAT_EQ(Builder::cataloguePlateX(c.bookSize), c.plateX) << c.bookSize;
    }
}

TEST(MenuCharaSpriteRulesTest, StarsRunFromTheTopCentreDownTheRightEdge) {
    // Offsets are counted from the icon's centre (75, 72). There are six places; an index past
    // them falls back to the first, the top centre.
    const Vec2 offsets[] = {{0, 64},  {16, 61}, {29, 52}, {43, 39},
                            {52, 22}, {53, 1},  {0, 64},  {0, 64}};
    for (int index = 0; index < 8; ++index)
        EXPECT_EQ(Builder::starOffset(index, 18), offsets[index]) << index;
}

TEST(MenuCharaSpriteRulesTest, LooksToPieces) {
    // The first column holds the numeric values of the looks. Looks 5, 6 and 7 are not kept as
    // such: storedType turns them into 0.
    const struct {
        int look;
        const char* placeholder;
        float scale;
        bool elementMark, chainMark, status, levelAlwaysDigits;
        const char* mark;
        int storedAs;
    } cases[] = {
        {0, "", 1, true, true, true, false, "", 0},
        {1, "", 1, true, true, true, false, "mui020103_01.png", 1},
        {2, "mui020103_04.png", 1, true, true, true, false, "", 2},
        {3, "mui020201_02.png", 1.3f, true, true, true, false, "", 3},
        {4, "mui020103_03.png", 1, true, true, true, false, "", 4},
        {5, "", 1, true, true, true, false, "mui020103_02.png", 0},
        {6, "", 1, false, false, false, false, "", 0},
        {7, "", 1, false, false, false, false, "", 0},
        {8, "", 1, true, true, false, false, "", 8},
        {9, "", 1, true, true, true, false, "", 9},
        {10, "", 1, true, true, true, true, "", 10},
        {11, "", 1, true, true, true, false, "", 11},
    };
    for (const auto& c : cases) {
        const Look look = static_cast<Look>(c.look);
        const MenuCharaSprite::Pieces pieces = MenuCharaSprite::piecesFor(look);
        EXPECT_EQ(pieces.placeholder, c.placeholder) << c.look;
        EXPECT_FLOAT_EQ(pieces.placeholderScale, c.scale) << c.look;
        // The look's flags matter only when pieces are built from a record, so they are not
        // compared for a look with a placeholder.
        if (pieces.placeholder.empty()) {
            EXPECT_EQ(pieces.look.elementMark, c.elementMark) << c.look;
            EXPECT_EQ(pieces.look.chainMark, c.chainMark) << c.look;
            EXPECT_EQ(pieces.look.status, c.status) << c.look;
            EXPECT_EQ(pieces.look.levelAlwaysDigits, c.levelAlwaysDigits) << c.look;
            EXPECT_EQ(pieces.look.mark, c.mark) << c.look;
        }
        EXPECT_EQ(static_cast<int>(MenuCharaSprite::storedType(look)), c.storedAs) << c.look;
    }
}

using MenuCharaSpriteTest = CharaViewTest;

TEST_F(MenuCharaSpriteTest, EachLookBuildsItsPieces) {
    // A placeholder look ignores the record: look 4 gives the same single picture with and without
    // one. Looks 9, 10 and 11 build the full set like look 0, since level 5 is below the cap.
    const struct {
        int look;
        bool withRecord;
        Pieces pieces;
    } cases[] = {
        {0, true, kFullLook},
        {1, true, plus(kFullLook, "mui020103_01.png")},
        {2, false, {"mui020103_04.png"}},
        {3, false, {"mui020201_02.png"}},
        {4, false, {"mui020103_03.png"}},
        {4, true, {"mui020103_03.png"}},
        {5, true, plus(kFullLook, "mui020103_02.png")},
        {6, true, {"ui010501_01.png", "clip", "ui010502_01.png"}},
        {7, true, {"ui010501_01.png", "clip", "ui010502_01.png"}},
        {8,
         true,
         {"ui010501_01.png", "clip", "ui010502_01.png", "ui010201_01.png", "ui010301_01.png",
          "node"}},
        {9, true, kFullLook},
        {10, true, kFullLook},
        {11, true, kFullLook},
    };
    for (const auto& c : cases) {
        MenuCharaSprite* icon = MenuCharaSprite::create(c.withRecord ? chara(101, 5) : nullptr,
                                                        static_cast<Look>(c.look));
        ASSERT_NE(icon, nullptr) << c.look;
        EXPECT_EQ(describeChildren(icon), c.pieces) << c.look;
        EXPECT_EQ(icon->getContentSize(), engine::Size(150, 144));
        EXPECT_TRUE(icon->getTouchable());
        // Equal local z orders leave the order of adding as the drawing order, which is what
        // describeChildren lists.
        for (const engine::Node* child : icon->getChildren())
            EXPECT_EQ(child->getLocalZOrder(), 0) << c.look;
    }
    MenuCharaSprite* slot = MenuCharaSprite::create(nullptr, Look::EmptySlot);
    EXPECT_FLOAT_EQ(slot->getChildren().at(0)->getScaleX(), 1.3f);
    EXPECT_EQ(slot->getChildren().at(0)->getPosition(), Vec2(75, 72));
}

TEST_F(MenuCharaSpriteTest, ALookThatNeedsARecordFailsWithoutOne) {
    for (Look look : {Look::Normal, Look::Leader, Look::PortraitOnly, Look::LevelAlways})
        EXPECT_EQ(MenuCharaSprite::create(nullptr, look), nullptr) << static_cast<int>(look);
}

TEST_F(MenuCharaSpriteTest, PortraitIsClippedByTheIconShape) {
    MenuCharaSprite* icon = MenuCharaSprite::create(chara(101, 5), Look::Normal);
    auto* clip =
        dynamic_cast<engine::ClippingNode*>(icon->getChildByTag(Builder::kPortraitClipTag));
    ASSERT_NE(clip, nullptr);
    // The clip's centre is 2 to the right of the icon's, and the portrait itself stays at the
    // clip's origin.
    EXPECT_EQ(clip->getPosition(), Vec2(77, 72));
    // A threshold just above 0 cuts the portrait only where the stencil picture is as good as
    // transparent.
    EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 0.01f);
    ASSERT_NE(clip->getStencil(), nullptr);
    // The icon's background picture serves again as the stencil, which gives the portrait its
    // outline.
    EXPECT_EQ(describe(clip->getStencil()), "ui010501_01.png");
    EXPECT_EQ(describeChildren(clip), Pieces{"cp0000101.png"});
    EXPECT_EQ(clip->getChildByTag(Builder::kPortraitTag)->getPosition(), Vec2::ZERO);
}

TEST_F(MenuCharaSpriteTest, MissingPortraitShowsTheClippedSilhouette) {
    // Chara 102 has no portrait picture in the fixture. The silhouette takes the portrait's place
    // and tag inside the clip; once it is gone too, no clip is added at all.
    MenuCharaSprite* icon = MenuCharaSprite::create(chara(102, 5), Look::PortraitOnly);
    const engine::Node* clip = icon->getChildByTag(Builder::kPortraitClipTag);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(describe(clip->getChildByTag(Builder::kPortraitTag)), "mui020103_05.png");

    removeFrame("mui020103_05.png");
    icon = MenuCharaSprite::create(chara(102, 5), Look::PortraitOnly);
    EXPECT_EQ(describeChildren(icon), (Pieces{"ui010501_01.png", "ui010502_02.png"}));
}

TEST_F(MenuCharaSpriteTest, LevelPlate) {
    // Numbers are nested: the first is a child of the plate and the next a child of the first. At
    // its cap of 50 chara 101 shows the MAX picture, except in LevelAlways, which keeps the digits
    // 5 and 0.
    const struct {
        const char* name;
        int charaID, lv;
        Look look;
        Pieces plate;    // the plate's children
        Pieces chained;  // the number standing beside the first one, as its child
        // Follows from the first number's width at 12 a digit: 12 behind #1, 24 behind #10.
        float chainedX;
    } cases[] = {
        {"OneDigit", 101, 9, Look::Normal, {"#9"}, {}, 0},
        {"TwoDigits", 101, 10, Look::Normal, {"#1"}, {"#0"}, 12},
        {"Hundred", 102, 100, Look::Normal, {"#10"}, {"#0"}, 24},
        {"MaxPicture", 101, 50, Look::Normal, {"ui011602_11.png"}, {}, 0},
        {"MaxPictureLeader", 101, 50, Look::Leader, {"ui011602_11.png"}, {}, 0},
        {"MaxPictureFriend", 101, 50, Look::Friend, {"ui011602_11.png"}, {}, 0},
        {"MaxPictureLookNine", 101, 50, static_cast<Look>(9), {"ui011602_11.png"}, {}, 0},
        {"DigitsAtMaxInLevelAlways", 101, 50, Look::LevelAlways, {"#5"}, {"#0"}, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MenuCharaSprite* icon = MenuCharaSprite::create(chara(c.charaID, c.lv), c.look);
        const engine::Node* plate = childShowing(icon, "ui011601_01.png");
        ASSERT_NE(plate, nullptr);
        EXPECT_EQ(plate->getPosition(), Vec2(6, 23));
        EXPECT_EQ(plate->getAnchorPoint(), Vec2(0, 0.5f));
        EXPECT_EQ(describeChildren(plate), c.plate);
        const engine::Node* first = plate->getChildren().at(0);
        // 36 is the plate's width, so the number starts at its right edge.
        EXPECT_EQ(first->getPosition(), Vec2(36, 0));
        EXPECT_EQ(first->getAnchorPoint(), Vec2::ZERO);
        const std::vector<const engine::Node*> chained = numbersIn(first);
        ASSERT_EQ(chained.size(), c.chained.size());
        if (!chained.empty()) {
            EXPECT_EQ(describe(chained[0]), c.chained[0]);
            EXPECT_EQ(chained[0]->getPosition(), Vec2(c.chainedX, 0));
            EXPECT_EQ(chained[0]->getAnchorPoint(), Vec2::ZERO);
        }
    }
}

TEST_F(MenuCharaSpriteTest, LevelZeroShowsNoPlate) {
    MenuCharaSprite* icon = MenuCharaSprite::create(chara(101, 0), Look::Normal);
    EXPECT_EQ(describeChildren(icon), without(kFullLook, "ui011601_01.png"));
}

TEST_F(MenuCharaSpriteTest, ChainCount) {
    MenuCharaSprite* icon = MenuCharaSprite::create(chara(101, 5), Look::Normal);
    const engine::Node* mark = childShowing(icon, "ui010301_01.png");
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->getPosition(), Vec2(125, 26));
    const engine::Node* count = childShowing(icon, "node");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getPosition(), Vec2(125, 26));
    ASSERT_EQ(describeChildren(count), Pieces{"#2"});
    const engine::Node* units = count->getChildren().at(0);
    EXPECT_EQ(units->getPosition(), Vec2(13, -13));
    EXPECT_EQ(units->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // The tens hang off the units with their right edge at the units' left, so the count grows to
    // the left: 12 is #2 with #1 before it. They are taken with back() because the units' node
    // already has one child without them, as the count of 7 shows below.
    const engine::Node* tens = units->getChildren().back();
    EXPECT_EQ(describe(tens), "#1");
    EXPECT_EQ(tens->getAnchorPoint(), Vec2(1, 0));
    EXPECT_EQ(tens->getPosition(), Vec2::ZERO);

    // A chain skill without a picture leaves its mark out; the count of 7 has one number.
    icon = MenuCharaSprite::create(chara(102, 5), Look::Normal);
    count = childShowing(icon, "node");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(describeChildren(count), Pieces{"#7"});
    EXPECT_EQ(count->getChildren().at(0)->getChildrenCount(), 1u);
    EXPECT_EQ(childShowing(icon, "ui010302_02.png"), nullptr);

    // No chain skill: neither mark nor count.
    icon = MenuCharaSprite::create(chara(103, 5), Look::Normal);
    EXPECT_EQ(childShowing(icon, "node"), nullptr);
}

TEST_F(MenuCharaSpriteTest, StarsAndCursorCount) {
    // Chara 102 has seven stars. Each stands at (75, 72) plus its starOffset, so index 3 gives (75
    // + 43, 72 + 39) = (118, 111), and the seventh lies on top of the first.
    MenuCharaSprite* icon = MenuCharaSprite::create(chara(102, 5), Look::Normal);
    std::vector<Vec2> stars;
    for (const engine::Node* child : icon->getChildren()) {
        if (describe(child) == "ui010506_01.png")
            stars.push_back(child->getPosition());
    }
    const Vec2 expected[] = {{75, 136}, {91, 133}, {104, 124}, {118, 111},
                             {127, 94}, {128, 73}, {75, 136}};
    ASSERT_EQ(stars.size(), 7u);
    for (size_t i = 0; i < stars.size(); ++i)
        EXPECT_EQ(stars[i], expected[i]) << i;

    const engine::Node* cursorPlate = childShowing(icon, "ui010506_02.png");
    ASSERT_NE(cursorPlate, nullptr);
    EXPECT_EQ(cursorPlate->getPosition(), Vec2(8, 91));
    ASSERT_EQ(describeChildren(cursorPlate), Pieces{"#4"});
    // The number stands beside the plate, 8 past its width of 36, and at half its height of 18.
    EXPECT_EQ(cursorPlate->getChildren().at(0)->getPosition(), Vec2(36 + 8, 9));

    icon = MenuCharaSprite::create(chara(103, 5), Look::Normal);
    EXPECT_EQ(childShowing(icon, "ui010506_01.png"), nullptr);
}

TEST_F(MenuCharaSpriteTest, AMissingFrameLeavesOnlyItsPieceOut) {
    const struct {
        const char* frame;
        const char* piece;
    } cases[] = {
        {"ui010201_01.png", "ui010201_01.png"}, {"ui010301_01.png", "ui010301_01.png"},
        {"ui011601_01.png", "ui011601_01.png"}, {"ui010506_02.png", "ui010506_02.png"},
        {"ui010506_01.png", "ui010506_01.png"}, {"ui010502_01.png", "ui010502_01.png"},
        {"ui010501_01.png", "ui010501_01.png"},
    };
    // Each case removes one frame, and only the pieces drawn with it go: without ui010501_01.png
    // the background is missing, while the clip, whose stencil uses the same picture, remains.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        removeFrame(c.frame);
        MenuCharaSprite* icon = MenuCharaSprite::create(chara(101, 5), Look::Normal);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(describeChildren(icon), without(kFullLook, c.piece));
        // Puts the frame back, so that the next case lacks only its own.
        testing_support::addTestSpriteFrame(c.frame, engine::Size(36, 18), engine::Size(36, 18));
    }
    removeFrame("mui020103_04.png");
    MenuCharaSprite* cell = MenuCharaSprite::create(nullptr, Look::EmptyFriendCell);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getChildrenCount(), 0u);
}

TEST_F(MenuCharaSpriteTest, GlobalZOrderLiftsThePortraitAboveTheOtherPieces) {
    MenuCharaSprite* icon = MenuCharaSprite::create(chara(101, 5), Look::Leader);
    // The clip takes the icon's order and the other pieces one less, so the portrait is drawn
    // above them though it was added second.
    icon->setGlobalZOrder(5);
    EXPECT_FLOAT_EQ(icon->getGlobalZOrder(), 5);
    auto* clip =
        dynamic_cast<engine::ClippingNode*>(icon->getChildByTag(Builder::kPortraitClipTag));
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->getGlobalZOrder(), 5);
    // Stencil and portrait must be given the order themselves, since a node's global order is not
    // passed on to its children.
    EXPECT_FLOAT_EQ(clip->getStencil()->getGlobalZOrder(), 5);
    EXPECT_FLOAT_EQ(clip->getChildByTag(Builder::kPortraitTag)->getGlobalZOrder(), 5);
    for (const engine::Node* child : icon->getChildren()) {
        EXPECT_FLOAT_EQ(child->getGlobalZOrder(), child == clip ? 5 : 4) << describe(child);
    }
    // Grandchildren keep their order.
    const engine::Node* plate = childShowing(icon, "ui011601_01.png");
    EXPECT_FLOAT_EQ(plate->getChildren().at(0)->getGlobalZOrder(), 0);
    const engine::Node* count = childShowing(icon, "node");
    EXPECT_FLOAT_EQ(count->getChildren().at(0)->getGlobalZOrder(), 0);

    // The same order again changes nothing.
    engine::Node* background = icon->getChildren().at(0);
    // 9 is a marker that the icon would not set here: it survives a repeated 5 and is overwritten
    // with 6 - 1 = 5 once the order really changes.
    background->setGlobalZOrder(9);
    icon->setGlobalZOrder(5);
    EXPECT_FLOAT_EQ(background->getGlobalZOrder(), 9);
    icon->setGlobalZOrder(6);
    EXPECT_FLOAT_EQ(background->getGlobalZOrder(), 5);
}

TEST_F(MenuCharaSpriteTest, ByCharaIDReadsTheMasterRowAndDerivesTheLevelFromItsExp) {
    const struct {
        int level;
        Pieces plate;
    } cases[] = {{5, {"#5"}}, {50, {"#5"}}, {80, {"#5"}}};
    // The first digit is 5 in all three cases, so this table cannot tell 5 from 50. The check of
    // the chained 0 below does that for level 80, which is held to the cap of 50.
    for (const auto& c : cases) {
        MenuCharaSpriteByCharaID* icon = MenuCharaSpriteByCharaID::create(101, c.level);
        ASSERT_NE(icon, nullptr) << c.level;
        EXPECT_EQ(describeChildren(icon), kFullLook) << c.level;
        EXPECT_TRUE(icon->getTouchable());
        const engine::Node* plate = childShowing(icon, "ui011601_01.png");
        EXPECT_EQ(describeChildren(plate), c.plate) << c.level;
    }
    // Level 50 and a level beyond the cap both show the digits of 50, never the MAX picture.
    const engine::Node* plate =
        childShowing(MenuCharaSpriteByCharaID::create(101, 80), "ui011601_01.png");
    EXPECT_EQ(describeChildren(plate->getChildren().at(0)).back(), "#0");

    EXPECT_EQ(describeChildren(MenuCharaSpriteByCharaID::create(102, 3)).at(1), "clip");
    // An ID without a master row gives null.
    EXPECT_EQ(MenuCharaSpriteByCharaID::create(777, 5), nullptr);
}

class MenuCharaSpriteForPictureBookTest : public CharaViewTest {
protected:
    // Fills the player's picture book with that many entries.
    static void fillPictureBook(int entries) {
        // The catalogue plate depends on the number of entries, so the IDs just run from 1 and
        // share one flag.
        json11::Json::array data;
        for (int id = 1; id <= entries; ++id)
            data.push_back(json11::Json::object{{"id", id}, {"flag", 2}});
        UserData::getInstance().updatePictureBookData(json11::Json::object{
            {"result",
             json11::Json::object{{"library_info", json11::Json::object{{"data", data}}}}}});
    }
};

TEST_F(MenuCharaSpriteForPictureBookTest, FlagsChooseThePieces) {
    const engine::Color3B grey(166, 166, 166);
    // Flag 0 shows the silhouette unclipped, 1 the greyed portrait, 2 the portrait with element
    // and stars. The other values tried, 3 and -1, add no portrait. The number plate comes last in
    // each case.
    const struct {
        int flag;
        Pieces pieces;
    } cases[] = {
        {0, {"ui010501_01.png", "mui020103_05.png", "ui011601_04.png"}},
        {1, {"ui010501_01.png", "clip", "ui010502_01.png", "ui011601_04.png"}},
        {2,
         {"ui010501_01.png", "clip", "ui010502_01.png", "ui010201_01.png", "ui010506_01.png",
          "ui010506_01.png", "ui010506_01.png", "ui011601_04.png"}},
        {3, {"ui010501_01.png", "ui011601_04.png"}},
        {-1, {"ui010501_01.png", "ui011601_04.png"}},
    };
    for (const auto& c : cases) {
        MenuCharaSpriteForPictureBook* icon =
            MenuCharaSpriteForPictureBook::create(chara(101), c.flag);
        ASSERT_NE(icon, nullptr) << c.flag;
        EXPECT_EQ(describeChildren(icon), c.pieces) << c.flag;
        // Only flag 0 tints the icon itself; flag 1 tints single pieces and leaves the icon white.
        EXPECT_EQ(icon->getColor(),
                  c.flag == 0 ? engine::Color3B(250, 250, 250) : engine::Color3B::WHITE)
            << c.flag;
        if (c.flag == 0) {
            EXPECT_EQ(icon->getChildren().at(1)->getPosition(), Vec2(77, 72));
        }
        if (c.flag == 1) {
            auto* clip = dynamic_cast<engine::ClippingNode*>(icon->getChildren().at(1));
            EXPECT_EQ(icon->getChildren().at(0)->getColor(), grey);
            EXPECT_EQ(clip->getColor(), grey);
            // Background, clip, stencil and portrait are grey, while the picture above them, child
            // 2, keeps its colour.
            EXPECT_EQ(clip->getStencil()->getColor(), grey);
            EXPECT_EQ(clip->getChildByTag(Builder::kPortraitTag)->getColor(), grey);
            EXPECT_EQ(icon->getChildren().at(2)->getColor(), engine::Color3B::WHITE);
        }
    }
    EXPECT_EQ(MenuCharaSpriteForPictureBook::create(nullptr, 2), nullptr);
}

TEST_F(MenuCharaSpriteForPictureBookTest, CatalogueNumberShowsLeadingZeros) {
    const struct {
        int entries;
        Vec2 plate;
        std::string digits;
    } cases[] = {{999, {28.5f, 0}, "007"}, {1000, {20, 0}, "0007"}};
    for (const auto& c : cases) {
        // The book must be filled before the icon is created, since its size decides the plate's
        // place and the number of digits while the icon is built.
        fillPictureBook(c.entries);
        MenuCharaSpriteForPictureBook* icon =
            MenuCharaSpriteForPictureBook::create(CharaData::create(7), 0);
        const engine::Node* plate = childShowing(icon, "ui011601_04.png");
        ASSERT_NE(plate, nullptr);
        EXPECT_EQ(plate->getPosition(), c.plate) << c.entries;
        // Each digit is a number of its own, the child of the one before it.
        std::string shown;
        const engine::Node* number = plate;
        // Walks down the chain one number at a time, from the plate's first digit to the last,
        // which has no number below it. The first stands past the plate's 36, each later one 12
        // past its parent.
        for (std::vector<const engine::Node*> next = numbersIn(plate); !next.empty();
             next = numbersIn(number)) {
            EXPECT_EQ(next[0]->getPosition(), Vec2(number == plate ? 36 : 12, 0));
            // Strips the # that describe puts before a number.
            shown += describe(next[0]).substr(1);
            number = next[0];
        }
        EXPECT_EQ(shown, c.digits) << c.entries;
    }
}

// The picture book's icon and the one built by chara ID take the same rule as the plain icon: with
// 3 set, the clip gets 3 and the other children 2.
TEST_F(MenuCharaSpriteForPictureBookTest, GlobalZOrderFollowsTheIconRule) {
    MenuCharaSpriteForPictureBook* icon = MenuCharaSpriteForPictureBook::create(chara(101), 2);
    icon->setGlobalZOrder(3);
    for (const engine::Node* child : icon->getChildren())
        EXPECT_FLOAT_EQ(child->getGlobalZOrder(), describe(child) == "clip" ? 3 : 2);
    MenuCharaSpriteByCharaID* byID = MenuCharaSpriteByCharaID::create(101, 1);
    byID->setGlobalZOrder(3);
    for (const engine::Node* child : byID->getChildren())
        EXPECT_FLOAT_EQ(child->getGlobalZOrder(), describe(child) == "clip" ? 3 : 2);
}

}  // namespace
