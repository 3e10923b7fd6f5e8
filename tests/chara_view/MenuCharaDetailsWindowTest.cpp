/*
 * Builds the character details windows and summary sprites from test records and checks the node
 * trees they produce. The fixtures supply the records, and helpers turn nodes into short strings,
 * so one comparison covers the kind of child, its text and its order. Positions and sizes are
 * checked separately on the same children. Removing sprite frames shows how the windows behave
 * when a picture is missing: the affected part is left out and the rest is still built.
 */
#include "CharaViewTest.h"
#include "data/FriendData.h"
#include "data/UserData.h"
#include "menu/chara_view/MenuCharaChainSkillWindow.h"
#include "menu/chara_view/MenuCharaDetailsWindow.h"
#include "menu/chara_view/MenuCharaDetailsWindowWithCharaName.h"
#include "menu/chara_view/MenuCharaInfoSprite.h"
#include "menu/chara_view/MenuCharaInfoSpriteAtEvolution.h"
#include "menu/chara_view/MenuCharaLeaderSkillWindow.h"
#include "menu/chara_view/MenuCharaPowerUpStatusWindow.h"
#include "menu/chara_view/MenuCharaSprite.h"
#include "menu/chara_view/MenuCharaStatusWindow.h"
#include "menu/chara_view/MenuCharaStatusWindowWithCharaName.h"
#include "menu/chara_view/MenuCharaStockSkillWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Vec2;
using Pieces = std::vector<std::string>;

// The table is indexed by the tribe's number, so its order is part of the check. Values just
// outside the known range, 10 and -1, must fall back to the same key as 0.
TEST(MenuCharaDetailsRulesTest, TribeTextKeys) {
    const char* keys[] = {
        "menu/sprite/tribe_type_none",    "menu/sprite/tribe_type_normal",
        "menu/sprite/tribe_type_beast",   "menu/sprite/tribe_type_demon",
        "menu/sprite/tribe_type_god",     "menu/sprite/tribe_type_wild",
        "menu/sprite/tribe_type_enhance", "menu/sprite/tribe_type_evolution",
        "menu/sprite/tribe_type_special", "menu/sprite/tribe_type_dragon",
        "menu/sprite/tribe_type_none",
    };
    for (int tribe = 0; tribe <= 10; ++tribe)
        EXPECT_EQ(MenuCharaDetailsWindow::tribeTextKey(static_cast<Tribe>(tribe)), keys[tribe]);
    EXPECT_EQ(MenuCharaDetailsWindow::tribeTextKey(static_cast<Tribe>(-1)),
              "menu/sprite/tribe_type_none");
}

// The player's box holds three of chara 101 and one of 102.
class MenuCharaDetailsWindowTest : public CharaViewTest {
protected:
    void SetUp() override {
        CharaViewTest::SetUp();
        UserData& user = UserData::getInstance();
        // The records share a chara ID but have their own unique IDs, so they count as three
        // characters of one kind. They take positions 0 to 2, and chara 102 follows at position 3.
        for (int uniqueID = 1; uniqueID <= 3; ++uniqueID)
            user.addChara(chara(101, 5, 0, 1, uniqueID), CharaOwnerType::Player);
        user.addChara(chara(102, 5, 0, 1, 4), CharaOwnerType::Player);
    }

    static CharaData* owned(int position) {
        return UserData::getInstance().getChara(position, CharaOwnerType::Player);
    }
    // The JSON holds nothing but the chara ID, so loadMaster has to run before the record is used
    // in a window.
    static FriendData* friendsChara(int charaID) {
        FriendData* data = FriendData::create(json11::Json::object{{"chara_id", charaID}});
        loadMaster(data);
        return data;
    }
    // The owned-count label, or null.
    static const engine::Node* ownedLabel(const engine::Node* window) {
        // The described text starts with a quote mark, so the searched prefix has one too.
        // Searching backwards from position 0 can match only at the start.
        for (const engine::Node* child : window->getChildren()) {
            if (describe(child).rfind("'所持数：", 0) == 0)
                return child;
        }
        return nullptr;
    }
};

TEST_F(MenuCharaDetailsWindowTest, OwnedCountByMode) {
    // The count goes by chara ID and not by the record passed in. A friend's 101 therefore reads
    // 3, like the player's own, and a friend's 103, which the player lacks, gets no label instead
    // of a zero. Modes 1 and 2 leave the label out even for an owned character, while the unknown
    // mode 7 acts like 0.
    const struct {
        const char* name;
        CharaData* chara;
        int mode;
        const char* label;  // null: none
    } cases[] = {
        {"OwnedThree", owned(0), 0, "'所持数：3 体'"},
        {"UnknownModeAsZero", owned(3), 7, "'所持数：1 体'"},
        {"FriendOfAnOwnedID", friendsChara(101), 0, "'所持数：3 体'"},
        {"FriendNotOwned", friendsChara(103), 0, nullptr},
        {"PowerUpResult", owned(0), 1, nullptr},
        {"PictureBook", owned(0), 2, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MenuCharaDetailsWindow* window = MenuCharaDetailsWindow::create(c.chara, c.mode);
        ASSERT_NE(window, nullptr);
        const engine::Node* label = ownedLabel(window);
        if (c.label == nullptr) {
            // The remaining checks read the label, so a case that expects none has to stop here.
            EXPECT_EQ(label, nullptr);
            continue;
        }
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(describe(label), c.label);
        EXPECT_EQ(label->getPosition(), Vec2(624, 373));
        // An anchor at the right edge makes a longer number grow to the left, with the end fixed 8
        // short of the 632 wide window.
        EXPECT_EQ(label->getAnchorPoint(), Vec2(1, 0));
    }
}

TEST_F(MenuCharaDetailsWindowTest, PanelHoldsIconStatusAndSkillWindows) {
    MenuCharaDetailsWindow* window = MenuCharaDetailsWindow::create(owned(0), 0);
    EXPECT_EQ(window->getContentSize(), engine::Size(632, 429));
    // The order is tribe plate, owned count, panel. The lookups by index below depend on the plate
    // coming first.
    EXPECT_EQ(describeChildren(window),
              (Pieces{"mui020101_03.png", "'所持数：3 体'", "mui000101_10.png"}));
    const engine::Node* plate = window->getChildren().at(0);
    EXPECT_EQ(plate->getPosition(), Vec2(0, 373));
    EXPECT_EQ(plate->getContentSize(), engine::Size(152, 64));
    EXPECT_EQ(describeChildren(plate), Pieces{"'beast'"});
    // Half of 152 by 64, so the tribe text sits in the middle of the plate.
    EXPECT_EQ(plate->getChildren().at(0)->getPosition(), Vec2(76, 32));

    // The panel is found by its tag because its index varies: it comes third here but second in
    // the named variant, which has no owned count.
    const engine::Node* panel = window->getChildByTag(MenuCharaDetailsWindow::kPanelTag);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getContentSize(), engine::Size(632, 369));
    EXPECT_EQ(panel->getPosition(), Vec2::ZERO);
    // An assertion that ends the test, since the lookups below would otherwise go past the end of
    // the list.
    ASSERT_EQ(panel->getChildrenCount(), 5u);
    const auto& parts = panel->getChildren();
    auto* icon = dynamic_cast<MenuCharaSprite*>(parts.at(0));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getType(), MenuCharaSprite::Type::Normal);
    EXPECT_EQ(icon->getPosition(), Vec2(84, 271));
    EXPECT_NE(dynamic_cast<MenuCharaStatusWindow*>(parts.at(1)), nullptr);
    EXPECT_NE(dynamic_cast<MenuCharaChainSkillWindow*>(parts.at(2)), nullptr);
    EXPECT_NE(dynamic_cast<MenuCharaStockSkillWindow*>(parts.at(3)), nullptr);
    EXPECT_NE(dynamic_cast<MenuCharaLeaderSkillWindow*>(parts.at(4)), nullptr);
    // These follow the order in which the children were added: icon, status, chain skill, stock
    // skill, leader skill. The last two start at x 8, under the icon, while the status and chain
    // skill windows stand to its right.
    const Vec2 positions[] = {{84, 271}, {171, 285}, {171, 193}, {8, 101}, {8, 9}};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(parts.at(i)->getPosition(), positions[i]) << i;

    // The getters must return the very nodes that sit in the panel, so pointers are compared and
    // not just types.
    EXPECT_EQ(window->getStatusWindow(), parts.at(1));
    EXPECT_EQ(window->getStockSkillWindow(), parts.at(3));
    // Mode 1 swaps in the power-up status window. Mode 2 keeps the ordinary one.
    EXPECT_NE(dynamic_cast<MenuCharaPowerUpStatusWindow*>(
                  MenuCharaDetailsWindow::create(owned(0), 1)->getStatusWindow()),
              nullptr);
    EXPECT_NE(dynamic_cast<MenuCharaStatusWindow*>(
                  MenuCharaDetailsWindow::create(owned(0), 2)->getStatusWindow()),
              nullptr);
}

TEST_F(MenuCharaDetailsWindowTest, TribeOutsideTheNineReadsNone) {
    // Chara 103 has a tribe without a text of its own. Mode 2 adds no owned count, but the plate
    // is the first child either way.
    MenuCharaDetailsWindow* window = MenuCharaDetailsWindow::create(chara(103), 2);
    EXPECT_EQ(describeChildren(window->getChildren().at(0)), Pieces{"'none'"});
}

TEST_F(MenuCharaDetailsWindowTest, MissingInnerWindowIsLeftOut) {
    // Without its picture the stock skill window cannot be built. Its getter then returns null, so
    // a caller has to check the result, and the panel holds 4 children instead of 5.
    removeFrame("mui020501_03.png");
    MenuCharaDetailsWindow* window = MenuCharaDetailsWindow::create(owned(0), 0);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getStockSkillWindow(), nullptr);
    EXPECT_NE(window->getStatusWindow(), nullptr);
    EXPECT_EQ(window->getChildByTag(MenuCharaDetailsWindow::kPanelTag)->getChildrenCount(), 4u);

    // This is the panel's own picture. Without it the inner windows have no parent, so even the
    // status window is null, yet the outer window is still created. Only a null character makes
    // create itself fail.
    removeFrame("mui000101_10.png");
    window = MenuCharaDetailsWindow::create(owned(0), 0);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getStatusWindow(), nullptr);
    EXPECT_EQ(MenuCharaDetailsWindow::create(nullptr, 0), nullptr);
}

TEST_F(MenuCharaDetailsWindowTest, NamedVariant) {
    // Unlike the plain window, this variant is expected to look the same in modes 0 and 1, with no
    // owned count in either.
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        MenuCharaDetailsWindowWithCharaName* window =
            MenuCharaDetailsWindowWithCharaName::create(owned(0), mode);
        ASSERT_NE(window, nullptr);
        // The outer size equals the plain window's although the panel is only 168 high, so it says
        // nothing about the space that is filled.
        EXPECT_EQ(window->getContentSize(), engine::Size(632, 429));
        EXPECT_EQ(describeChildren(window), (Pieces{"mui020101_03.png", "mui000101_10.png"}));
        EXPECT_EQ(window->getChildren().at(0)->getPosition(), Vec2(0, 172));
        const engine::Node* panel = window->getChildByTag(MenuCharaDetailsWindow::kPanelTag);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getContentSize(), engine::Size(632, 168));
        ASSERT_EQ(panel->getChildrenCount(), 3u);
        const auto& parts = panel->getChildren();
        EXPECT_NE(dynamic_cast<MenuCharaSprite*>(parts.at(0)), nullptr);
        EXPECT_EQ(parts.at(0)->getPosition(), Vec2(84, 84));
        EXPECT_NE(dynamic_cast<MenuCharaStatusWindowWithCharaName*>(parts.at(1)), nullptr);
        // The two status parts carry tags 1 and 2, which tell the named window from the one with
        // the figures. The status getter returns the second.
        EXPECT_EQ(parts.at(1)->getTag(), 1);
        EXPECT_EQ(parts.at(1)->getPosition(), Vec2(171, 84));
        EXPECT_NE(dynamic_cast<MenuCharaStatusWindow*>(parts.at(2)), nullptr);
        EXPECT_EQ(parts.at(2)->getTag(), 2);
        EXPECT_EQ(parts.at(2)->getPosition(), Vec2(171, 5));
        EXPECT_EQ(window->getStatusWindow(), parts.at(2));
        // The stock skill getter returns null here as the normal result, not because of a missing
        // picture.
        EXPECT_EQ(window->getStockSkillWindow(), nullptr);
    }
}

using MenuCharaInfoSpriteTest = CharaViewTest;

TEST_F(MenuCharaInfoSpriteTest, SummaryOfOneCharacter) {
    // The last argument is the stock skill level. Level 5 is the highest, so the line reads LvMAX
    // instead of a number.
    MenuCharaInfoSprite* sprite = MenuCharaInfoSprite::create(chara(101, 5, 0, 5));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), engine::Size(618, 192));
    ASSERT_EQ(describeChildren(sprite),
              (Pieces{"node", "mui020501_01.png", "mui020501_05.png", "mui020501_06.png"}));
    const auto& parts = sprite->getChildren();
    // Icon, status, chain strip and stock strip. The lower strip reaches from 0 to 64 and the
    // chain strip starts at 69, which leaves a gap of 5.
    const Vec2 positions[] = {{84, 99}, {164, 113}, {164, 69}, {164, 0}};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(parts.at(i)->getPosition(), positions[i]) << i;
    EXPECT_EQ(parts.at(2)->getContentSize(), engine::Size(453, 40));
    EXPECT_EQ(parts.at(3)->getContentSize(), engine::Size(453, 64));
    EXPECT_EQ(describeChildren(parts.at(2)), (Pieces{"mui020502_01.png", "'chain one'"}));
    EXPECT_EQ(parts.at(2)->getChildren().at(1)->getPosition(), Vec2(52, 20));
    // The turns fall by one per level: stock one reads 9 at level 2 in the evolution cases and 6
    // here at level 5.
    EXPECT_EQ(describeChildren(parts.at(3)),
              (Pieces{"mui020502_02.png", "'stock one'", "'LvMAX 6 turns'"}));
    // Anchored at its right edge, so the line ends at x 431 whatever its length, below the name at
    // y 45.
    const engine::Node* line = parts.at(3)->getChildren().at(2);
    EXPECT_EQ(line->getPosition(), Vec2(431, 15));
    EXPECT_EQ(line->getAnchorPoint(), Vec2(1, 0.5f));
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(parts.at(3)->getChildren().at(1)->getPosition(), Vec2(52, 45));
}

// The sprite mixes two records. The icon and the chain skill come from the character after
// evolution, and the stock skill's name, level and turns from the one before. In the first case,
// level 3 of a skill starting at twelve turns gives 12 - 2 = 10.
TEST_F(MenuCharaInfoSpriteTest, AtEvolutionTakesTheStockStripFromBefore) {
    const struct {
        const char* name;
        int beforeID, beforeStockLv, afterID, afterStockLv;
        const char* element;  // the icon's element frame: after's
        const char* chainName;
        Pieces stockStrip;
        // Visibility follows the after character, although the text comes from before. The second
        // case therefore checks a line that is filled in but hidden.
        bool lineVisible;
    } cases[] = {
        {"BeforeLevelThreeOfTwelveTurns",
         102,
         3,
         101,
         1,
         "ui010502_01.png",
         "'chain one'",
         {"mui020502_02.png", "'stock two'", "'Lv3 10 turns'"},
         true},
        {"HiddenByAftersFunctionType",
         101,
         2,
         102,
         5,
         "ui010502_02.png",
         "''",
         {"mui020502_02.png", "'stock one'", "'Lv2 9 turns'"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MenuCharaInfoSpriteAtEvolution* sprite = MenuCharaInfoSpriteAtEvolution::create(
            chara(c.beforeID, 5, 0, c.beforeStockLv), chara(c.afterID, 5, 0, c.afterStockLv));
        ASSERT_NE(sprite, nullptr);
        const auto& parts = sprite->getChildren();
        // Hiding the line does not remove it, so the child counts and indexes stay the same in
        // both cases.
        ASSERT_EQ(parts.size(), 4u);
        EXPECT_NE(childShowing(parts.at(0), c.element), nullptr);
        EXPECT_EQ(describe(parts.at(2)->getChildren().at(1)), c.chainName);
        EXPECT_EQ(describeChildren(parts.at(3)), c.stockStrip);
        EXPECT_EQ(parts.at(3)->getChildren().at(2)->isVisible(), c.lineVisible);
    }
    // Both records are needed; a missing one gives null and not a half-filled sprite.
    EXPECT_EQ(MenuCharaInfoSpriteAtEvolution::create(chara(101), nullptr), nullptr);
    EXPECT_EQ(MenuCharaInfoSprite::create(nullptr), nullptr);
}

TEST_F(MenuCharaInfoSpriteTest, MissingStripPicturesLeaveTheStripsOut) {
    // A strip is left out together with its texts when its picture is missing, so the children
    // after it would move up. Code that reads them by index must allow for that.
    removeFrame("mui020501_05.png");
    removeFrame("mui020501_06.png");
    MenuCharaInfoSprite* sprite = MenuCharaInfoSprite::create(chara(101));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(describeChildren(sprite), (Pieces{"node", "mui020501_01.png"}));
}

}  // namespace
