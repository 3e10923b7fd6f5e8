/*
 * Checks the three skill windows of a chara: stock, chain and leader skill. Each is created from a
 * chara record and has a background picture, with a title picture and text labels as children,
 * which the tests read back in drawing order through describeChildren. The stock window alone has
 * an extra line with level and turns, whose text comes from a static rule tested first. Without
 * its background frame a window is not created at all.
 */
#include "CharaViewTest.h"
#include "menu/chara_view/MenuCharaChainSkillWindow.h"
#include "menu/chara_view/MenuCharaLeaderSkillWindow.h"
#include "menu/chara_view/MenuCharaStockSkillWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Vec2;
using Pieces = std::vector<std::string>;

using MenuCharaSkillWindowTest = CharaViewTest;

// Each level above the first takes one turn off: level 3 of a skill with 10 turns gives 10 - 2 =
// 8. LvMAX replaces the number once the level reaches maxLevel, so a maxLevel of 0 gives it at
// level 1, and a level past the cap still shortens the turns.
TEST_F(MenuCharaSkillWindowTest, LevelLineText) {
    const struct {
        int level, turnCount, maxLevel;
        const char* text;
    } cases[] = {
        {1, 10, 5, "Lv1 10 turns"},  {3, 10, 5, "Lv3 8 turns"},   {4, 10, 5, "Lv4 7 turns"},
        {5, 10, 5, "LvMAX 6 turns"}, {6, 10, 5, "LvMAX 5 turns"}, {1, 10, 0, "LvMAX 10 turns"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MenuCharaStockSkillWindow::levelLineText(c.level, c.turnCount, c.maxLevel),
                  c.text)
            << c.level << " " << c.maxLevel;
    }
}

TEST_F(MenuCharaSkillWindowTest, LevelLineTextsAreCheckedFormats) {
    // %s and %n both expect a pointer where the line has only numbers to offer, so the text must
    // come back as written instead of being formatted. Level 5 of 5 is asked for because that is
    // the case that reads this key.
    files.write("localize_ja.txt", "\"menu/sprite/sskill_text_lvmax\" = \"%s %d %n\";\n");
    vlt::LocalizeString::getInstance()->load();
    EXPECT_EQ(MenuCharaStockSkillWindow::levelLineText(5, 10, 5), "%s %d %n");
}

TEST_F(MenuCharaSkillWindowTest, StockSkillWindow) {
    // The fourth argument is the skill level, shown below as Lv3 with 10 - 2 = 8 turns.
    MenuCharaStockSkillWindow* window = MenuCharaStockSkillWindow::create(chara(101, 5, 0, 3));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getContentSize(), engine::Size(618, 88));
    EXPECT_EQ(describe(window), "mui020501_03.png");
    EXPECT_EQ(window->getCapInsets(), engine::Rect(13, 40, 4, 8));
    EXPECT_EQ(describeChildren(window),
              (Pieces{"mui020502_02.png", "'stock one'", "'Lv3 8 turns'", "'stock text'"}));
    const engine::Node* title = window->getChildren().at(0);
    EXPECT_EQ(title->getPosition(), Vec2(8, 71));
    EXPECT_EQ(title->getAnchorPoint(), Vec2(0, 0.5f));
    // The name starts behind the title picture: its x of 8, its width of 36 and a gap of 8.
    EXPECT_EQ(window->getChildren().at(1)->getPosition(), Vec2(8 + 36 + 8, 71));

    engine::Label* line = window->getSkillOptionText();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line, window->getChildren().at(2));
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(line->getPosition(), Vec2(602, 71));
    EXPECT_EQ(line->getAnchorPoint(), Vec2(1, 0.5f));

    auto* description = dynamic_cast<engine::Label*>(window->getChildren().at(3));
    EXPECT_EQ(description->getPosition(), Vec2(16, 53));
    EXPECT_EQ(description->getAnchorPoint(), Vec2(0, 1));
    EXPECT_EQ(description->getMaxLineWidth(), 594);
    EXPECT_EQ(description->getLineHeight(), 24);
    EXPECT_EQ(description->getColor(), engine::Color3B::BLACK);
}

TEST_F(MenuCharaSkillWindowTest, StockSkillOfFunctionTypeZeroHidesItsLine) {
    MenuCharaStockSkillWindow* window = MenuCharaStockSkillWindow::create(chara(102, 5, 0, 2));
    EXPECT_EQ(describeChildren(window),
              (Pieces{"mui020502_02.png", "'stock two'", "'Lv2 11 turns'", "'second stock'"}));
    // The line is still built with its text and only hidden, so callers get a label and not null.
    ASSERT_NE(window->getSkillOptionText(), nullptr);
    EXPECT_FALSE(window->getSkillOptionText()->isVisible());
}

TEST_F(MenuCharaSkillWindowTest, ChainAndLeaderSkillWindows) {
    MenuCharaChainSkillWindow* chain = MenuCharaChainSkillWindow::create(chara(101));
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain->getContentSize(), engine::Size(453, 88));
    EXPECT_EQ(describe(chain), "mui020501_02.png");
    EXPECT_EQ(describeChildren(chain), (Pieces{"mui020502_01.png", "'chain one'", "'chain text'"}));
    // As in the wide windows, whose 618 gives 594, the text wraps 24 short of the window's width.
    EXPECT_EQ(dynamic_cast<engine::Label*>(chain->getChildren().at(2))->getMaxLineWidth(), 429);

    // A chain skill without a name row shows empty texts.
    EXPECT_EQ(describeChildren(MenuCharaChainSkillWindow::create(chara(102))),
              (Pieces{"mui020502_01.png", "''", "''"}));

    MenuCharaLeaderSkillWindow* leader = MenuCharaLeaderSkillWindow::create(chara(101));
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(leader->getContentSize(), engine::Size(618, 88));
    EXPECT_EQ(describe(leader), "mui020501_04.png");
    EXPECT_EQ(describeChildren(leader),
              (Pieces{"mui020502_03.png", "'leader one'", "'leader text'"}));
    // The label is looked up before the setters run; the checks after them show that the same node
    // takes the new text and stays in place.
    engine::Node* description = leader->getChildByName("skillDescription");
    ASSERT_NE(description, nullptr);
    const std::string longText(200, 'a');
    leader->setSkillName("renamed");
    leader->setSkillDescription(longText);
    EXPECT_EQ(describe(leader->getChildByName("skillName")), "'renamed'");
    EXPECT_EQ(describe(description), "'" + longText + "'");
    EXPECT_EQ(description->getPosition(), Vec2(16, 53));
    // The description wraps at 594 and grows downwards from its top.
    EXPECT_GT(dynamic_cast<engine::Label*>(description)->getStringNumLines(), 1);
    EXPECT_LT(description->getBoundingBox().getMinY(), 0);
}

TEST_F(MenuCharaSkillWindowTest, MissingFrameOrRecordGivesNoWindow) {
    // The null record is tried while the frames still exist, so that it is the only cause of the
    // failure.
    EXPECT_EQ(MenuCharaStockSkillWindow::create(nullptr), nullptr);
    for (const char* frame : {"mui020501_02.png", "mui020501_03.png", "mui020501_04.png"})
        removeFrame(frame);
    EXPECT_EQ(MenuCharaChainSkillWindow::create(chara(101)), nullptr);
    EXPECT_EQ(MenuCharaStockSkillWindow::create(chara(101)), nullptr);
    EXPECT_EQ(MenuCharaLeaderSkillWindow::create(chara(101)), nullptr);
}

}  // namespace
