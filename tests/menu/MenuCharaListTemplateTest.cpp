/*
 * Checks the two list screens that choose several characters, for power-up material and for sale,
 * each with a panel of two buttons over the bottom of the grid. The tests fill the box and the
 * menu's selection, open a screen and then look at the panel, the cells and their markers. Both
 * screens use the same grid and sort window as the box, so the panel has to fit in with them: the
 * list ends higher, and the buttons are locked while the window is open. Presses are collected in
 * gridScript.pressed.
 */
#include <gtest/gtest.h>

#include "CharaGridTest.h"
#include "data/CharaData.h"
#include "data/UserData.h"
#include "menu/chara_view/MenuCharaSortButton.h"
#include "ui/MyButton2.h"

#include <string>
#include <vector>

namespace menu_scene_test {
namespace {

class MenuCharaListTemplateTest : public CharaGridTest {
protected:
    engine::Node* panel() const { return contents()->getChildByTag(13); }
    // Needs an open screen with a panel; the result is null if no child has this name or it is not
    // a widget.
    engine::ui::Widget* panelButton(const std::string& name) const {
        return dynamic_cast<engine::ui::Widget*>(panel()->getChildByName(name));
    }
    engine::Node* sortButton() const {
        for (engine::Node* child : contents()->getChildren()) {
            if (dynamic_cast<MenuCharaSortButton*>(child) != nullptr)
                return child;
        }
        return nullptr;
    }
    // The cells of the content showing text.
    int cellsShowing(const std::string& text) const {
        int count = 0;
        // Counts cells, not labels: a cell showing the text twice adds one. Children with a
        // negative tag are not cells and are passed over.
        for (engine::Node* child : content()->getChildren())
            count += child->getTag() >= 0 && findNodeByText(text, child) != nullptr ? 1 : 0;
        return count;
    }
};

TEST_F(MenuCharaListTemplateTest, MaterialSelectionPutsItsPanelOverTheListAndMarksTheBase) {
    loadBox(5);
    menu->setSelectedCharaIndex(2);
    open(MenuState::Chara_PowerUp_MaterialSelect);
    const float height = contents()->getContentSize().height;

    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->getContentSize(), engine::Size(624, 136));
    EXPECT_EQ(panel()->getAnchorPoint(), engine::Vec2(0.5f, 0));
    EXPECT_EQ(panel()->getPosition(), engine::Vec2(360, 8 - height));
    // Added after the list, so drawn over it.
    const auto& children = contents()->getChildren();
    // Children with equal z order are drawn in the order they were added. If the view were not
    // among the children, its search would give the end and the check would fail.
    EXPECT_GT(std::find(children.begin(), children.end(), panel()),
              std::find(children.begin(), children.end(), view()));
    struct Expected {
        const char* name;
        engine::Vec2 anchor;
        engine::Vec2 position;
    };
    // The buttons are inset by 20 on both sides, 604 being 624 - 20, and 68 is half the panel's
    // height of 136.
    for (const Expected& e : {Expected{"leftButton", {0, 0.5f}, {20, 68}},
                              Expected{"rightButton", {1, 0.5f}, {604, 68}}}) {
        ASSERT_NE(panelButton(e.name), nullptr) << e.name;
        EXPECT_EQ(panelButton(e.name)->getAnchorPoint(), e.anchor) << e.name;
        EXPECT_EQ(panelButton(e.name)->getPosition(), e.position) << e.name;
        EXPECT_EQ(panelButton(e.name)->getContentSize(), engine::Size(120, 104)) << e.name;
    }
    EXPECT_EQ(textsUnder(panelButton("leftButton")), std::vector<std::string>{"left"});
    ASSERT_TRUE(tapNamed("rightButton"));
    ASSERT_TRUE(tapNamed("leftButton"));
    EXPECT_EQ(gridScript.pressed, (std::vector<std::string>{"right", "left"}));

    // The bottom inset keeps the last row above the panel; the count stands over the panel.
    const float top = 24 - titleBar()->getBoundingBox().getMinY();
    // The panel's top is at 8 + 136 = 144 above the bottom. The usual bottom inset of 74 (8 + 66)
    // grows by that much, and the count moves from 14 to 158.
    EXPECT_FLOAT_EQ(content()->getContentSize().height, 2 * 144 + 16 + top + 8 + 66 + 144);
    engine::Node* count = findNodeByText("5/100");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getParent()->getPosition(), engine::Vec2(534, 158 - height));
    // The power-up base (record 3) is the selected character.
    EXPECT_EQ(cellsShowing("SELECTED"), 1);
}

TEST_F(MenuCharaListTemplateTest, SaleSelectionMarksNoCharacterAsSelected) {
    loadBox(5);
    menu->setSelectedCharaIndex(2);
    open(MenuState::Chara_Sell_Info);
    // Opening the sale screen clears the selection set above, which is why no cell shows SELECTED
    // afterwards.
    EXPECT_EQ(menu->getSelectedCharaIndex(), -1);
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(cellsShowing("SELECTED"), 0);
    EXPECT_EQ(cellTags().size(), 5u);
}

TEST_F(MenuCharaListTemplateTest, SelectionGreysLockedAndShowsOrderBadgesOncePerCell) {
    loadBox(40);
    UserData::getInstance().getChara(0, CharaOwnerType::Player)->setLockFlag(true);
    menu->setSelectedCharaIndex(-1);
    // Ten chosen: nine of chara 101 (entries 1 to 9 by chara order) and the last entry (the
    // last record of chara 103).
    menu->getCharaMultipleSelectData() = {3, 6, 9, 12, 15, 18, 21, 24, 27, 38};
    open(MenuState::Chara_Sell_Info);
    EXPECT_EQ(cellsShowing("LOCKED"), 1);
    // Every icon is grey: chosen, locked, or beyond the tenth choice.
    for (int tag : cellTags())
        EXPECT_EQ(content()->getChildByTag(tag)->getColor(), engine::Color3B(127, 127, 127)) << tag;
    // Entries 1 to 9 carry a badge in the first window. The tenth is on entry 39, whose cell does
    // not exist yet.
    EXPECT_EQ(childrenNamed("multipleSelect"), 9);
    scrollToEnd();
    EXPECT_EQ(childrenNamed("multipleSelect"), 1);
    scrollTo(0);
    scrollToEnd();
    // Entry 39's cell has been removed and built again by now; a badge left from the first time
    // would make this 2.
    EXPECT_EQ(childrenNamed("multipleSelect"), 1);
}

TEST_F(MenuCharaListTemplateTest, OpenSortWindowLocksThePanelButtonsUntilItCloses) {
    loadBox(3);
    open(MenuState::Chara_PowerUp_MaterialSelect);
    ASSERT_TRUE(tapVisible(sortButton(), "the sort button"));
    EXPECT_FALSE(panelButton("leftButton")->isTouchEnabled());
    EXPECT_FALSE(panelButton("rightButton")->isTouchEnabled());
    // Choosing a key closes the window just as the sort button does, and that must unlock the
    // panel too.
    ASSERT_TRUE(tapText("Cost"));
    runFrames(2);
    EXPECT_EQ(contents()->getChildByTag(MenuScene::kSortWindowHolderTag), nullptr);
    ASSERT_TRUE(tapNamed("leftButton"));
    ASSERT_TRUE(tapNamed("rightButton"));
    // Just the two presses made after the window closed are recorded.
    EXPECT_EQ(gridScript.pressed, (std::vector<std::string>{"left", "right"}));
}

}  // namespace
}  // namespace menu_scene_test
