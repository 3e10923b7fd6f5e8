/*
 * Opens the character box screen in several modes through the CharaGridTest fixture and checks the
 * grid it builds: layout, the window of cells kept while scrolling, sorting, friend panels and the
 * markers on icons. A test loads its records and sets gridScript.mode or the menu's selection
 * first and calls open() after, because the cells are built from that state. A cell's tag is its
 * entry's index in the sorted list, not the record's position in the box. The contents node has
 * its top at y 0 and runs negative downwards, while cell positions count up from the bottom of the
 * scrolled content.
 */
#include <gtest/gtest.h>

#include "CharaGridTest.h"
#include "data/CharaData.h"
#include "data/UserData.h"
#include "engine/Clock.h"
#include "engine/Touch.h"
#include "menu/chara_view/MenuCharaSortButton.h"
#include "menu/chara_view/MenuCharaSortData.h"
#include "menu/chara_view/MenuCharaSprite.h"
#include "menu/chara_view/MenuFriendWindow.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace menu_scene_test {
namespace {

using SortType = MenuCharaSortData::Type;

// Both ends are included, so range(0, 2) is 0, 1, 2; a last below first gives an empty list.
std::vector<int> range(int first, int last) {
    std::vector<int> values;
    for (int i = first; i <= last; ++i)
        values.push_back(i);
    return values;
}

class MenuCharaGridViewTest : public CharaGridTest {
protected:
    // Space between the top of the content and the first row. The bar's lower edge is negative in
    // the contents node, so a bar ending at -72 gives 24 + 72 = 96.
    float topInset() const { return 24 - titleBar()->getBoundingBox().getMinY(); }
    float contentsHeight() const { return contents()->getContentSize().height; }
    // The last entry the first window holds: one row above the view is none at the top.
    int firstWindowLast(int count) const {
        // With a row pitch of 160, the window reaches three rows past the whole rows that fit: 3 *
        // (rows + 3) - 1 = 3 * rows + 8. A height of 464 fits two rows, so entry 14 is the last.
        // The cap at count - 1 leaves out a box-extension entry, whose index is count, so the
        // result holds for a box only while the window ends before that entry.
        return std::min(3 * static_cast<int>(contentsHeight() / 160) + 8, count - 1);
    }
    // Tells the button from the other direct children by its type; nullptr if there is none.
    engine::Node* sortButton() const {
        for (engine::Node* child : contents()->getChildren()) {
            if (dynamic_cast<MenuCharaSortButton*>(child) != nullptr)
                return child;
        }
        return nullptr;
    }
    // Null for an entry outside the window of cells that currently exists, so scroll to an entry
    // before asking for it.
    engine::Node* cell(int index) const { return content()->getChildByTag(index); }
    // Over a whole blink, every frame, each node shows the list's blink opacity.
    void expectBlinking(const std::vector<engine::Node*>& nodes) {
        // Collects the opacities met on the way: without it, a list stuck at one opacity would
        // pass as long as the nodes agreed with it.
        std::set<int> seen;
        for (int frame = 0; frame < 170; ++frame) {
            runFrames(1);
            const int opacity = gridScreen()->blinkOpacity();
            seen.insert(opacity);
            // A failed ASSERT_EQ leaves only this helper, and the calling test runs on. The nodes
            // are read without a null check, so the caller asserts that they exist first.
            for (engine::Node* node : nodes)
                ASSERT_EQ(node->getOpacity(), opacity) << frame;
        }
        EXPECT_TRUE(seen.count(0) == 1 && seen.count(252) == 1);
    }
    // The holder exists only while the sort window is open, so a null result is how the tests
    // recognise a closed window.
    engine::Node* holder() const {
        return contents()->getChildByTag(MenuScene::kSortWindowHolderTag);
    }
};

TEST_F(MenuCharaGridViewTest, BoxBuildsTheCellsAroundTheTopRowsUnderTheTitleBar) {
    loadBox(40);
    open(MenuState::Chara_Box);

    const float t = topInset();
    // 40 records and the box-extension entry make 41 entries, so 14 rows of three: 14 heights of
    // 144, 13 gaps of 16, the top inset and a bottom inset of 74.
    const float height = 14 * 144 + 13 * 16 + t + 74;
    EXPECT_FLOAT_EQ(content()->getContentSize().height, height);
    EXPECT_EQ(view()->getViewSize(), engine::Size(640, contentsHeight()));
    EXPECT_EQ(view()->getPosition(), engine::Vec2(0, -contentsHeight()));
    EXPECT_EQ(cellTags(), range(0, firstWindowLast(40)));
    struct Expected {
        int index;
        engine::Vec2 position;
    };
    // Columns stand 172 apart at x 180, 352 and 524. Entry 4 is in row 1, column 1, hence x 352
    // and one row pitch (144 + 16) lower. The anchor is the middle of the top edge, so y is the
    // top of the cell.
    for (const Expected& e : {Expected{0, {180, height - t}}, Expected{2, {524, height - t}},
                              Expected{4, {352, height - t - 160}}}) {
        ASSERT_NE(cell(e.index), nullptr) << e.index;
        EXPECT_EQ(cell(e.index)->getPosition(), e.position) << e.index;
        EXPECT_EQ(cell(e.index)->getAnchorPoint(), engine::Vec2(0.5f, 1)) << e.index;
    }

    // The sort button beside the title bar, over the list.
    const engine::Rect bar = titleBar()->getBoundingBox();
    ASSERT_NE(sortButton(), nullptr);
    EXPECT_EQ(sortButton()->getPosition(), engine::Vec2(bar.getMaxX() + 16, bar.getMinY()));
    EXPECT_EQ(sortButton()->getLocalZOrder(), 10);
    EXPECT_NE(findNodeByText(MenuCharaSortData::getLabel(SortType::CharaOrder), sortButton()),
              nullptr);
    // The count of the box against its size, at the bottom right.
    engine::Node* count = findNodeByText("40/100");
    ASSERT_NE(count, nullptr);
    // The label sits inside a window node, and it is that parent which stands 14 above the bottom
    // of the contents.
    EXPECT_EQ(count->getParent()->getPosition(), engine::Vec2(534, 14 - contentsHeight()));
}

TEST_F(MenuCharaGridViewTest, EmptyListsBuildNoCellAndCountNothing) {
    struct Case {
        int mode;
        float rows;
        const char* count;
    };
    const Case cases[] = {
        {0x1042, 1, "0/100"},
        {0x100, 0, "0/20"},
    };
    for (const Case& c : cases) {
        // The mode has to be set before open(), which builds the list for it.
        gridScript.mode = c.mode;
        open(MenuState::Chara_Box);
        // The list of mode 0x100 ends 8 below its last row, the box 74. With no friends the
        // content is therefore just the top inset plus 8; the empty box still has one row of 144.
        const float bottom = c.mode == 0x100 ? 8 : 74;
        EXPECT_FLOAT_EQ(content()->getContentSize().height, c.rows * 144 + topInset() + bottom)
            << c.mode;
        // The box-extension entry is the box's only cell and is not counted.
        EXPECT_EQ(cellTags(), c.mode == 0x1042 ? std::vector<int>{0} : std::vector<int>{})
            << c.mode;
        EXPECT_NE(findNodeByText(c.count), nullptr) << c.mode;
        // Leaves the screen so that the next case opens a new one in its own mode.
        change(MenuStateHistory::Back, MenuState::None);
    }
}

TEST_F(MenuCharaGridViewTest, ScrollingKeepsExactlyTheCellsOfTheWindow) {
    loadBox(120);
    open(MenuState::Chara_Box);
    const int rowsInView = static_cast<int>(contentsHeight() / 160);
    struct Step {
        float scrolled;
        int first;
    };
    // A small step that overlaps the old window, a far fling that does not, and back.
    for (const Step& s : {Step{320, 3}, Step{3200, 57}, Step{3360, 60}, Step{0, 0}}) {
        scrollTo(s.scrolled);
        // The window starts one row above the first visible row. Scrolled by 320, rows 0 and 1 are
        // gone, row 2 leads the view and row 1 starts the window at entry 3; scrolled by 3200, row
        // 20 leads and row 19 starts it at entry 57. At 0 there is no row above, so it starts at
        // entry 0. The cap of 120 is the index of the box-extension entry.
        EXPECT_EQ(cellTags(), range(s.first, std::min(s.first + 3 * rowsInView + 8, 120)))
            << s.scrolled;
    }
}

TEST_F(MenuCharaGridViewTest, BoxExtensionCellScrolledOutAndBackIsBuiltOnce) {
    loadBox(60);
    open(MenuState::Chara_Box);
    // Entry 60 is the box-extension entry; the count leaves it out.
    EXPECT_NE(findNodeByText("60/100"), nullptr);
    scrollToEnd();
    ASSERT_EQ(childrenNamed("appendBox"), 1);
    scrollTo(0);
    // The button is a child of the content beside its cell, so it has to go when the cell leaves
    // the window. If it stayed behind, the second scroll to the end would find two.
    EXPECT_EQ(childrenNamed("appendBox"), 0);
    scrollToEnd();
    EXPECT_EQ(childrenNamed("appendBox"), 1);
    ASSERT_NE(cell(60), nullptr);
    EXPECT_EQ(textOf(cell(60)), "MORE ROOM");
    // Cell and button are separate nodes that must share one position, or the tap target would
    // drift from the icon.
    EXPECT_EQ(content()->getChildByName("appendBox")->getPosition(), cell(60)->getPosition());

    ASSERT_TRUE(tapNamed("appendBox", content()));
    // The state is read only after the change has finished.
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Shop_Box);
    EXPECT_EQ(soundCount("mn_m00"), 1);
}

TEST_F(MenuCharaGridViewTest, TouchOnACellIsHandedOnAndADragIsNot) {
    loadBox(9);
    open(MenuState::Chara_Box);
    // The point is given in the cell's own space, from its lower left corner, and converted to the
    // world space that touches use.
    const engine::Vec2 centre = cell(4)->convertToWorldSpace(
        engine::Vec2(cell(4)->getContentSize().width / 2, cell(4)->getContentSize().height / 2));
    touchBegan(centre);
    touchEnded(centre);
    touchBegan(centre);
    // Two moves of 40 turn the second touch into a drag, although it starts at the same point as
    // the tap.
    touchMoved(centre + engine::Vec2(0, 40));
    touchMoved(centre + engine::Vec2(0, 80));
    touchEnded(centre + engine::Vec2(0, 80));
    // The drag still adds an entry, but with -1 in place of the cell's index.
    EXPECT_EQ(gridScript.touched, (std::vector<int>{4, -1}));
}

TEST_F(MenuCharaGridViewTest, SortButtonOpensTheWindowAndClosesItWhileOpen) {
    loadBox(9);
    open(MenuState::Chara_Box);
    ASSERT_TRUE(tapVisible(sortButton(), "the sort button"));
    ASSERT_NE(holder(), nullptr);
    EXPECT_EQ(soundCount("mn_m00"), 1);
    EXPECT_FALSE(view()->isTouchEnabled());
    EXPECT_FLOAT_EQ(holder()->getPositionX(), 352);
    // Halfway between the title bar's lower edge and the bottom of the contents: for -72 and -464
    // that is -268.
    EXPECT_FLOAT_EQ(holder()->getPositionY(),
                    (titleBar()->getBoundingBox().getMinY() - contentsHeight()) / 2);
    // The box's keys, in order.
    const std::vector<SortType> offered = {
        SortType::Level,      SortType::ElementOrder, SortType::TribeOrder, SortType::Cursor,
        SortType::Rarity,     SortType::HP,           SortType::ST,         SortType::Favorite,
        SortType::CharaOrder, SortType::Cost,         SortType::Obtained};
    for (SortType type : offered)
        EXPECT_NE(findNodeByText(MenuCharaSortData::getLabel(type), holder()), nullptr)
            << static_cast<int>(type);
    EXPECT_EQ(findNodeByText("Rank", holder()), nullptr);

    // A touch on a cell under the window is not handed on.
    const engine::Vec2 corner = cell(0)->convertToWorldSpace(engine::Vec2(4, 4));
    touchBegan(corner);
    touchEnded(corner);
    // Even the -1 of a drag is missing here, since the view takes no touches while the window is
    // open.
    EXPECT_TRUE(gridScript.touched.empty());

    ASSERT_TRUE(tapVisible(sortButton(), "the sort button"));
    EXPECT_EQ(holder(), nullptr);
    EXPECT_EQ(soundCount("mn_m01"), 1);
    EXPECT_TRUE(view()->isTouchEnabled());
    EXPECT_EQ(menu->getState(), MenuState::Chara_Box);
}

TEST_F(MenuCharaGridViewTest, BackKeyClosesTheSortWindowBeforeLeaving) {
    loadBox(3);
    open(MenuState::Chara_Box);
    ASSERT_TRUE(tapVisible(sortButton(), "the sort button"));
    pressBack();
    runFrames(2);
    EXPECT_EQ(holder(), nullptr);
    EXPECT_EQ(menu->getState(), MenuState::Chara_Box);
    // The first press is used up by the window: it plays the back sound once and the state stays.
    // Only the second press, with no window open, leaves the screen.
    EXPECT_EQ(soundCount("mn_m01"), 1);
    pressBack();
    finishChange();
    EXPECT_NE(menu->getState(), MenuState::Chara_Box);
}

TEST_F(MenuCharaGridViewTest, ResortRebuildsEveryCellOnceFromTheStartAndSavesTheKey) {
    // Levels rise with the position: by level the order turns round.
    loadBox(30);
    open(MenuState::Chara_Box);
    // Taken before scrolling, so that the later comparison proves the re-sort went back to the
    // start and did not keep the 800.
    const engine::Vec2 start = view()->getContentOffset();
    scrollTo(800);
    ASSERT_TRUE(tapVisible(sortButton(), "the sort button"));
    // The search is limited to the holder because the sort button outside it shows a key's label
    // too.
    ASSERT_TRUE(tapText(MenuCharaSortData::getLabel(SortType::Level), holder()));
    runFrames(2);

    EXPECT_EQ(holder(), nullptr);
    EXPECT_EQ(view()->getContentOffset(), start);
    EXPECT_TRUE(view()->isTouchEnabled());
    // Each entry of the first window has exactly one cell.
    const std::vector<int> expected = range(0, firstWindowLast(30));
    // A cell left over from the old order would show up as a repeated tag.
    EXPECT_EQ(cellTags(), expected);
    // Highest level first: record 30 (chara 103), 29 (102), 28 (101).
    EXPECT_EQ(charaIDAt(0), 103);
    EXPECT_EQ(charaIDAt(1), 102);
    EXPECT_EQ(charaIDAt(2), 101);
    EXPECT_NE(findNodeByText(MenuCharaSortData::getLabel(SortType::Level), sortButton()), nullptr);
    // The fallback of -1 is returned if the key was never saved.
    EXPECT_EQ(UserData::getInstance().getInt("sort_type_chara", -1),
              static_cast<int>(SortType::Level));
}

TEST_F(MenuCharaGridViewTest, FriendListsBuildPanelsOfTheirFriendships) {
    // Two of the five are accepted and three are not: mode 0x100 lists the accepted ones, mode
    // 0x200 the others.
    loadFriends({true, false, true, false, false});
    struct Case {
        int mode;
        size_t panels;
        const char* count;
    };
    const Case cases[] = {
        {0x100, 2, "2/20"},
        {0x200, 3, nullptr},
    };
    for (const Case& c : cases) {
        gridScript.mode = c.mode;
        open(MenuState::Chara_Box);
        const float t = topInset();
        const float height = content()->getContentSize().height;
        // Two panels take 2 * 168 + 24 = 360 and three take 3 * 168 + 2 * 24 = 552, plus the
        // insets. The count is unsigned, so panels - 1 needs at least one panel.
        EXPECT_FLOAT_EQ(height,
                        c.panels * 168 + (c.panels - 1) * 24 + t + (c.mode == 0x100 ? 8 : 74))
            << c.mode;
        EXPECT_EQ(cellTags(), range(0, static_cast<int>(c.panels) - 1)) << c.mode;
        for (size_t i = 0; i < c.panels; ++i) {
            engine::Node* panel = cell(static_cast<int>(i));
            EXPECT_NE(dynamic_cast<MenuFriendWindow*>(panel), nullptr) << c.mode;
            // Panels stand in a single column with a pitch of 168 + 24 = 192.
            EXPECT_EQ(panel->getPosition(), engine::Vec2(344, height - t - i * 192)) << c.mode;
        }
        if (c.count != nullptr) {
            EXPECT_NE(findNodeByText(c.count), nullptr) << c.mode;
        } else {
            // Mode 0x200 shows no count, neither of its three panels nor of the accepted friends
            // as zero.
            EXPECT_EQ(findNodeByText("0/20"), nullptr);
            EXPECT_EQ(findNodeByText("3/20"), nullptr);
        }
        change(MenuStateHistory::Back, MenuState::None);
    }
}

TEST_F(MenuCharaGridViewTest, FriendSortOffersTheFriendKeys) {
    loadFriends({true, true});
    gridScript.mode = 0x100;
    open(MenuState::Chara_Box);
    ASSERT_TRUE(tapVisible(sortButton(), "the sort button"));
    // Friends are sorted by keys of the player behind them; the box's Cost and Obtained are not
    // offered.
    for (SortType type : {SortType::UserRank, SortType::Entry, SortType::Login})
        EXPECT_NE(findNodeByText(MenuCharaSortData::getLabel(type), holder()), nullptr)
            << static_cast<int>(type);
    EXPECT_EQ(findNodeByText("Cost", holder()), nullptr);
    EXPECT_EQ(findNodeByText("Obtained", holder()), nullptr);
}

TEST_F(MenuCharaGridViewTest, HelperListKeepsItsHelpersThroughAResort) {
    // The friends' last play is taken from the engine's clock, the one that jumpClock() moves
    // later in the test.
    const int now = static_cast<int>(engine::Clock::now());
    json11::Json::array friends;
    for (int i = 0; i < 2; ++i)
        friends.push_back(json11::Json::object{{"id", 50 + i},
                                               {"user_id", 500 + i},
                                               {"chara_id", 101},
                                               {"chara_lv", 10 - i},
                                               {"user_name", "F"},
                                               {"user_rank", 12},
                                               {"accepted", true},
                                               {"last_update_date", now}});
    loadPlayerData(json11::Json::object{
        {"result_code", 0},
        {"result",
         json11::Json::object{
             {"friend_info", json11::Json::object{{"data", friends}}},
             {"guest_info", json11::Json::object{{"data", json11::Json::array{json11::Json::object{
                                                              {"id", 90},
                                                              {"user_id", 900},
                                                              {"chara_id", 103},
                                                              {"chara_lv", 5},
                                                              {"user_name", "G"}}}}}}}},
    });
    menu->setGuestNum({0});
    gridScript.mode = 0x80;
    open(MenuState::Chara_Box);
    ASSERT_EQ(cellTags(), (std::vector<int>{0, 1, 2}));
    // Friends with their last play, the guest without.
    auto lastPlayShown = [this](int i) {
        // Friends carry an extra child for their last play, so they are recognised by having more
        // children than entry 2, the guest.
        return cell(i)->getChildrenCount() > cell(2)->getChildrenCount();
    };
    EXPECT_TRUE(lastPlayShown(0));
    EXPECT_TRUE(lastPlayShown(1));
    // No count window in the helper list.
    EXPECT_EQ(findNodeByText("2/20"), nullptr);
    EXPECT_EQ(findNodeByText("3/100"), nullptr);

    // Much later, the friends would no longer be chosen: the re-sort keeps the list as chosen.
    jumpClock(40000);
    ASSERT_TRUE(tapVisible(sortButton(), "the sort button"));
    ASSERT_TRUE(tapText("Level", holder()));
    runFrames(2);
    // The levels 10, 9 and 5 already fall, so the order cannot change; what is checked is that no
    // helper has dropped out.
    EXPECT_EQ(cellTags(), (std::vector<int>{0, 1, 2}));
}

TEST_F(MenuCharaGridViewTest, BoxShowsNewBadgesButNoInUseMarker) {
    loadBox(4);
    loadTeam({2});
    // A first load leaves every record new: only record 4 stays so.
    for (int i = 0; i < 3; ++i)
        UserData::getInstance().getChara(i, CharaOwnerType::Player)->setIsNew(false);
    open(MenuState::Chara_Box);
    // By chara order: records 1 and 4 (101), 2 (102), 3 (103).
    ASSERT_EQ(charaIDAt(2), 102);
    // Record 2 is in the team, yet its icon keeps its plain colour in this mode.
    EXPECT_EQ(cell(2)->getColor(), engine::Color3B::WHITE);
    EXPECT_EQ(findNodeByText("IN USE", cell(2)), nullptr);
    engine::Node* fresh = cell(1);
    engine::Node* badge = fresh->getChildByName("newBadge");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getAnchorPoint(), engine::Vec2(1, 1));
    // Anchored by its upper right corner to the cell's upper right corner.
    EXPECT_EQ(badge->getPosition(),
              engine::Vec2(fresh->getContentSize().width, fresh->getContentSize().height));
    EXPECT_EQ(cell(0)->getChildByName("newBadge"), nullptr);

    expectBlinking({badge});
}

TEST_F(MenuCharaGridViewTest, EvolutionDimsWhatCanStillGrowAndMarksTeamMembers) {
    // Record 2 (chara 102) stands in the team at level 2 of 40; record 33 is at its maximum.
    loadBox(33);
    loadTeam({2});
    gridScript.mode = 0x802;
    open(MenuState::Chara_Box);
    engine::Node* member = nullptr;
    // Searching by the marker spares the test from knowing where the sort puts record 2. The loop
    // stops at the first match, which has to lie within the cells built at the start.
    for (int i = 0; i < 24 && member == nullptr; ++i) {
        if (findNodeByText("IN USE", cell(i)) != nullptr)
            member = cell(i);
    }
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->getColor(), engine::Color3B(165, 165, 165));
    EXPECT_EQ(textsUnder(member).back(), "IN USE");
    // The record at level 30 of 30 (chara 103) is plain; the first cell (level 1) dimmed.
    EXPECT_EQ(cell(0)->getColor(), engine::Color3B(165, 165, 165));
    // The search returns a node here, as the loop above chose this cell by the same text.
    expectBlinking({findNodeByText("IN USE", member)});
    // Still a tap target.
    EXPECT_TRUE(dynamic_cast<MenuCharaSprite*>(member)->getTouchable());
}

TEST_F(MenuCharaGridViewTest, TeamEditPickGreysWhatWouldGoOverTheCost) {
    // Team cost 12 + 20 + 25 = 57; picking for cell 1 (record 2, cost 20) leaves 37 of 50.
    loadBox(6);
    loadTeam({1, 2, 3});
    // Position 1 in the team and index 1 in the box both mean record 2, so its cell shows
    // SELECTED, not IN USE.
    menu->setSelectedCharaPos(1);
    menu->setSelectedCharaIndex(1);
    gridScript.mode = 0x14;
    open(MenuState::Chara_Box);
    // By chara order: records 1, 4 (101, cost 12); 2, 5 (102, cost 20); 3, 6 (103, cost 25).
    const std::vector<std::vector<std::string>> expected = {
        {"IN USE"}, {}, {"SELECTED"}, {"COST", "OVER"}, {"IN USE"}, {"COST", "OVER"}};
    for (int i = 0; i < 6; ++i) {
        // With 37 kept, a cost of 12 gives 49 and fits within 50, so record 4 has no marker. A
        // cost of 20 gives 57 and 25 gives 62, so records 5 and 6 are over. Record 3 costs 25 as
        // well but is in the team and shows only IN USE. Other texts on the cell are dropped
        // before comparing.
        std::vector<std::string> texts = textsUnder(cell(i));
        std::vector<std::string> markers;
        for (const std::string& text : texts) {
            if (text == "IN USE" || text == "SELECTED" || text == "COST" || text == "OVER")
                markers.push_back(text);
        }
        EXPECT_EQ(markers, expected[static_cast<size_t>(i)]) << i;
    }
}

}  // namespace
}  // namespace menu_scene_test
