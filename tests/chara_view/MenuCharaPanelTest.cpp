/*
 * Checks how a team's nine-cell panel is built: which look a cell gets, where it stands and which
 * icons end up as children. Two plain tests cover the static rules for look and cell centre. The
 * others use a fixture that puts three charas in the player's box and a team over them into the
 * UserData singleton, and then create the panel by team ID. Cells are found by tag, and a cell's
 * number is y * 3 + x throughout.
 */
#include "CharaViewTest.h"
#include "data/FriendData.h"
#include "data/TeamData.h"
#include "data/UserData.h"
#include "engine/Layer.h"
#include "menu/chara_view/MenuCharaPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::Vec2;
using Look = MenuCharaSprite::Type;
using Option = MenuCharaPanel::Option;
using Role = TeamData::Type;

// Only the Friend and Empty roles depend on the option. An empty cell shows its placeholder while
// editing and the Normal look otherwise; the helper's cell changes from a placeholder to Friend or
// Normal, depending on the kind of helper.
TEST(MenuCharaPanelRulesTest, LookFollowsRoleAndOption) {
    const struct {
        Role role;
        Look edit, friendHelper, guestHelper;
    } cases[] = {
        {Role::Leader, Look::Leader, Look::Leader, Look::Leader},
        {Role::Friend, Look::EmptyFriendCell, Look::Friend, Look::Normal},
        {Role::Empty, Look::EmptyTeamCell, Look::Normal, Look::Normal},
        {Role::Member, Look::Normal, Look::Normal, Look::Normal},
    };
    for (const auto& c : cases) {
        const int role = static_cast<int>(c.role);
        EXPECT_EQ(MenuCharaPanel::lookFor(c.role, Option::Edit), c.edit) << role;
        EXPECT_EQ(MenuCharaPanel::lookFor(c.role, Option::FriendHelper), c.friendHelper) << role;
        EXPECT_EQ(MenuCharaPanel::lookFor(c.role, Option::GuestHelper), c.guestHelper) << role;
    }
}

// Columns are 159 apart and rows 154. The y axis points up, so row 0 is the top one: cell (1, 1)
// stands at 77.5 + 159 = 236.5 and 380.5 - 154 = 226.5, the middle of the 473 x 453 panel.
TEST(MenuCharaPanelRulesTest, CellCentres) {
    EXPECT_EQ(MenuCharaPanel::cellCentre(0, 0), Vec2(77.5f, 380.5f));
    EXPECT_EQ(MenuCharaPanel::cellCentre(1, 1), Vec2(236.5f, 226.5f));
    EXPECT_EQ(MenuCharaPanel::cellCentre(2, 2), Vec2(395.5f, 72.5f));
}

// Team 0 of the box 101, 102, 103: the leader at cell 0, members at cells 1 and 3, the helper's
// cell at (2, 0), every other cell empty.
class MenuCharaPanelTest : public CharaViewTest {
protected:
    void SetUp() override {
        CharaViewTest::SetUp();
        UserData& user = UserData::getInstance();
        user.addChara(chara(101, 5, 0, 1, 1), CharaOwnerType::Player);
        user.addChara(chara(102, 5, 0, 1, 2), CharaOwnerType::Player);
        user.addChara(chara(103, 5, 0, 1, 3), CharaOwnerType::Player);
        // The id list is indexed by cell and names box records by the last argument given to
        // chara() above, with -1 for a cell without one. friend_pos 2 is cell (2, 0), whose entry
        // is -1.
        const json11::Json team = json11::Json::object{
            {"team_id", 0},
            {"team_name", "A"},
            {"id", json11::Json::array{1, 2, -1, 3, -1, -1, -1, -1, -1}},
            {"leader_pos", 0},
            {"friend_pos", 2},
        };
        user.updateTeamList(json11::Json::object{
            {"result",
             json11::Json::object{
                 {"team_info",
                  json11::Json::object{{"using_team", 0}, {"data", json11::Json::array{team}}}}}}});
    }

    static MenuCharaSprite* icon(const MenuCharaPanel* panel, int cell) {
        return dynamic_cast<MenuCharaSprite*>(panel->getChildByTag(cell));
    }
    static bool showsMark(const MenuCharaSprite* icon, const std::string& mark) {
        return childShowing(icon, mark) != nullptr;
    }
};

TEST_F(MenuCharaPanelTest, EditingPanelShowsPlaceholdersOnItsFrame) {
    MenuCharaPanel* panel = MenuCharaPanel::create(0, Option::Edit, true);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getContentSize(), engine::Size(473, 453));
    ASSERT_EQ(panel->getChildrenCount(), 10u);
    const engine::Node* frame = panel->getChildren().at(0);
    EXPECT_EQ(describe(frame), "mui000101_10.png");
    EXPECT_EQ(frame->getContentSize(), engine::Size(473, 453));
    EXPECT_EQ(frame->getBoundingBox().getMidX(), 236.5f);
    EXPECT_EQ(frame->getBoundingBox().getMidY(), 226.5f);

    // Column by column: x outer, y inner.
    std::vector<int> tags;
    // Child 0 is the frame, so the cells start at 1.
    for (size_t i = 1; i < panel->getChildrenCount(); ++i)
        tags.push_back(panel->getChildren().at(i)->getTag());
    EXPECT_EQ(tags, (std::vector<int>{0, 3, 6, 1, 4, 7, 2, 5, 8}));

    const Look looks[] = {Look::Leader,        Look::Normal,        Look::EmptyFriendCell,
                          Look::Normal,        Look::EmptyTeamCell, Look::EmptyTeamCell,
                          Look::EmptyTeamCell, Look::EmptyTeamCell, Look::EmptyTeamCell};
    for (int cell = 0; cell < 9; ++cell) {
        MenuCharaSprite* shown = icon(panel, cell);
        ASSERT_NE(shown, nullptr) << cell;
        EXPECT_EQ(shown->getType(), looks[cell]) << cell;
        EXPECT_EQ(shown->getAnchorPoint(), Vec2(0.5f, 0.5f));
        EXPECT_EQ(shown->getPosition(), MenuCharaPanel::cellCentre(cell % 3, cell / 3)) << cell;
    }
    EXPECT_EQ(describeChildren(icon(panel, 2)), std::vector<std::string>{"mui020103_04.png"});
    EXPECT_TRUE(showsMark(icon(panel, 0), "mui020103_01.png"));
}

TEST_F(MenuCharaPanelTest, HelperCellShowsTheHelperByOption) {
    FriendData* helper =
        FriendData::create(json11::Json::object{{"chara_id", 102}, {"chara_lv", 3}});
    loadMaster(helper);
    UserData::getInstance().getTeam(0)->setChara(CellPosition(2, 0), helper);
    const struct {
        Option option;
        bool helperMark;
    } cases[] = {{Option::FriendHelper, true}, {Option::GuestHelper, false}};
    for (const auto& c : cases) {
        MenuCharaPanel* panel = MenuCharaPanel::create(0, c.option, false);
        ASSERT_EQ(panel->getChildrenCount(), 9u);
        MenuCharaSprite* cell = icon(panel, 2);
        ASSERT_NE(cell, nullptr);
        // This piece belongs to chara 102, so finding it proves that the helper's record reached
        // cell 2 under both options; only the friend mark differs.
        EXPECT_EQ(childShowing(cell, "ui010502_02.png") != nullptr, true);
        EXPECT_EQ(showsMark(cell, "mui020103_02.png"), c.helperMark);
        EXPECT_TRUE(showsMark(icon(panel, 0), "mui020103_01.png"));
        // Cell 4 has no chara. Outside editing it still gets an icon, but typed Normal instead of
        // EmptyTeamCell.
        EXPECT_EQ(icon(panel, 4)->getType(), Look::Normal);
    }
}

// Team 7 is not in the list loaded by SetUp. The panel is still created, not null, and the last
// argument decides whether it has the frame as its one child or none.
TEST_F(MenuCharaPanelTest, UnknownTeamBuildsOnlyTheFrame) {
    EXPECT_EQ(describeChildren(MenuCharaPanel::create(7, Option::Edit, true)),
              std::vector<std::string>{"mui000101_10.png"});
    EXPECT_EQ(MenuCharaPanel::create(7, Option::GuestHelper, false)->getChildrenCount(), 0u);
}

TEST_F(MenuCharaPanelTest, FadingThePanelFadesEveryIcon) {
    MenuCharaPanel* panel = MenuCharaPanel::create(0, Option::Edit, true);
    layer->addChild(panel);
    panel->setOpacity(100);
    for (int cell = 0; cell < 9; ++cell) {
        const MenuCharaSprite* shown = icon(panel, cell);
        // Opacity must pass through two levels, from panel to icon and from icon to its first
        // piece. A break at either one would show here as a value other than 100.
        EXPECT_EQ(shown->getDisplayedOpacity(), 100) << cell;
        EXPECT_EQ(shown->getChildren().at(0)->getDisplayedOpacity(), 100) << cell;
    }
}

}  // namespace
