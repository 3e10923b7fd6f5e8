/*
 * Drives the team edit page of the menu through touches, keys and prepared server answers, then
 * checks the team records, the page's nodes, the sounds and the requests sent. The base fixture
 * loads three teams and enters the home page, openEditor() goes on into the editor past its help
 * window, and leaveAndAnswer() ends a visit and hands back the data that was sent. Derived
 * fixtures add measuring of icon motion, teams with known totals, the rename panel and team IDs
 * that start at 1. The fixtures share the UserData singleton, so teams are loaded before the page
 * is opened. Slides and state changes take time, so a test runs frames before it reads their
 * result.
 */
#include <gtest/gtest.h>

#include "CharaPageTest.h"
#include "data/CharaData.h"
#include "data/TeamData.h"
#include "data/UserData.h"
#include "engine/Label.h"
#include "engine/ui/Scale9Sprite.h"
#include "menu/MenuStateTable.h"
#include "menu/chara_view/MenuCharaPanel.h"
#include "menu/team/MenuState_Chara_TeamEdit.h"
#include "menu/team/MenuTeamEditLayout.h"
#include "support/TestFrames.h"
#include "ui/CommonWindow.h"
#include "ui/MenuStandardButton.h"
#include "ui/MenuTeamNameWindow.h"
#include "ui/TextFieldWrapper.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace menu_scene_test {
namespace {

using json11::Json;
using Editor = MenuState_Chara_TeamEdit;

// Builds one team in the shape the server sends. The ids array holds nine cells, three to a row,
// with -1 for a cell without a box character. The friend cell has -1 there too, so only friend_pos
// tells it from an empty cell.
Json teamObject(int id, const std::string& name, const Json::array& ids, int leader, int friendPos) {
    return Json::object{{"team_id", id},
                        {"team_name", name},
                        {"id", ids},
                        {"leader_pos", leader},
                        {"friend_pos", friendPos}};
}

// Three teams of the box characters 1 (chara 101, cost 12), 2 (101) and 3 (102, cost 20):
// team 0 has leader 1 at cell 0, member 3 at cell 1, the friend cell at 2 and empty cells;
// teams 1 and 2 have leader 2 at cell 4 and nothing else but the friend cell at 8.
class TeamEditTest : public CharaPageTest {
protected:
    // The order matters: the base fixture is set up first, then the sprite frames and the teams
    // are in place, and the home page is entered last.
    void SetUp() override {
        CharaPageTest::SetUp();
        for (const char* name : {"ui010501_01.png", "mui020103_05.png"})
            testing_support::addTestSpriteFrame(name, engine::Size(150, 144),
                                                engine::Size(150, 144));
        std::vector<std::string> small = {
            "mui020101_03.png", "mui020102_01.png", "mui020102_02.png", "mui020102_03.png",
            "mui020501_04.png", "mui020502_03.png", "mui000101_10.png", "ui010301_01.png",
            "ui011601_01.png",  "ui011602_11.png",  "ui010506_02.png",  "ui010506_01.png",
            "ui011601_04.png",  "mui000101_12.png"};
        char name[32];
        // Five formats with ten digits each add fifty names to the fourteen above. The longest
        // result, such as "ui010502_07.png", has 15 characters and fits the buffer with its
        // terminator.
        for (int value = 0; value <= 9; ++value) {
            for (const char* format : {"ui010502_%02d.png", "ui010201_%02d.png", "ui010401_%02d.png",
                                       "ui011602_%02d.png", "mui000401_%02d.png"}) {
                std::snprintf(name, sizeof name, format, value);
                small.push_back(name);
            }
        }
        for (const std::string& frame : small)
            testing_support::addTestSpriteFrame(frame, engine::Size(36, 18), engine::Size(36, 18));

        // Read through the virtual method, so a derived fixture renumbers all three teams without
        // repeating this setup. The call is made from SetUp() and not from a constructor, where
        // the override would not yet be reached.
        const int first = firstTeamID();
        loadPlayerData(Json::object{
            {"result_code", 0},
            {"result",
             Json::object{{"team_info",
                           Json::object{{"using_team", first},
                                        {"data", Json::array{
                                                     teamObject(first, "First", {1, 3, -1, -1, -1, -1, -1, -1, -1}, 0, 2),
                                                     teamObject(first + 1, "Second", {-1, -1, -1, -1, 2, -1, -1, -1, -1}, 4, 8),
                                                     teamObject(first + 2, "Third", {-1, -1, -1, -1, 2, -1, -1, -1, -1}, 4, 8),
                                                 }}}}}},
        });
        MenuStateTable::getInstance().add(MenuState::Chara_TeamEdit, &Editor::create);
        // A tap and a long press on a cell lead to these two states. The tests look at which of
        // them was reached and at the selection the menu holds then, not at what the pages show.
        script(MenuState::Chara_TeamEdit_CharaSelect);
        script(MenuState::Chara_TeamEdit_CharaDetails);
        enterHome();
    }

    // The ID of the first team; the other two follow it.
    virtual int firstTeamID() const { return 0; }
    // Does nothing when the editor is already open, so a test can open it, make edits and then
    // call a helper that opens it again, as openPanel() does, without losing them.
    void openEditor() {
        if (menu->getState() == MenuState::Chara_TeamEdit)
            return;
        // A flag left from elsewhere is cleared on entry.
        UserData::getInstance().getTeam(firstTeamID() + 2)->setChangeFlag(true);
        // The last team's flag was set just above. If entry did not clear it, leaving without
        // edits would send a request and LeavingWithoutEditsSendsNothing would fail.
        open(MenuState::Chara_TeamEdit);
        // The editor's one-time help comes first.
        runUntil([] { return shownWindow() != nullptr; }, "the editor's help");
        // The help window lies over the page and has to be closed before touches can be tried on
        // the cells.
        tapWindowButton(0);
        runFrames(2);
    }
    // Null whenever the menu's current state is not the editor, so tests that may have left the
    // page assert the state before they use this.
    Editor* editor() const { return dynamic_cast<Editor*>(menu->getMenuState().get()); }
    TeamData* team(int id) const { return UserData::getInstance().getTeam(id); }
    // Looks up the icon in the team in use at the moment of the call. After a slide the same cell
    // number therefore means another team's icon.
    engine::Node* icon(int cell) const {
        return editor()->getCharaSprite(UserData::getInstance().getSelectedTeamIndex(),
                                        CellPosition(cell));
    }
    engine::Vec2 at(int cell) const { return centreOf(icon(cell)); }
    // Plays a whole drag, from press to release, between the centres of two cells. It goes through
    // the editor's touch handling, so the swap, the flag and the sound come from the code under
    // test.
    void drag(int from, int to) {
        touchBegan(at(from));
        runFrames(1);
        // Read once before any move, so the last move and the release get the same point whatever
        // the icons do in between.
        const engine::Vec2 end = at(to);
        // A short move of 25 upwards comes before the long one, so the drag begins near the cell
        // it starts from and then travels to its target.
        touchMoved(at(from) + engine::Vec2(0, 25));
        touchMoved(end);
        touchEnded(end);
        runFrames(1);
    }
    // Leaves the editor with the back key and answers "change_team"; returns its data.
    Json leaveAndAnswer(const Json& answer = Json::object{{"result_code", 0}}) {
        pressBack();
        // Two outcomes end the wait: a request is pending, because some team was flagged, or the
        // state has changed with nothing to send. Waiting for the request alone would run out of
        // time on an unedited visit.
        runUntil([this] { return server->pendingCount() > 0 || menu->getState() != MenuState::Chara_TeamEdit; },
                 "the editor's leaving");
        // A null Json stands for "left without sending", which callers test with is_null().
        if (server->pendingCount() == 0)
            return Json();
        // Copied before the answer is given, since the pending request is used up by answering it.
        const Json sent = server->pending().data();
        EXPECT_EQ(server->pending().apiName, "change_team");
        answerPending(answer);
        finishChange();
        return sent;
    }
    // Presses and releases a mode button at its centre and runs one frame. Pressing the button of
    // the mode already on leaves that mode, so the same helper serves for both ways.
    void enterMode(MenuStandardButton* button) {
        touchBegan(centreOf(button));
        touchEnded(centreOf(button));
        runFrames(1);
    }
    engine::Node* editorBlock() const {
        return menu->getContentsSprite()->getChildByTag(Editor::kEditorTag);
    }
    engine::Node* strip() const { return editorBlock()->getChildByTag(Editor::kStripTag); }
    // Pages carry the team ID as their tag, not their place in the strip. With teams 1 to 3 there
    // is no page 0 and the result is null.
    engine::Node* page(int teamID) const { return strip()->getChildByTag(teamID); }
    engine::Node* dotZone(int teamID) const {
        return editorBlock()->getChildByTag(Editor::kDotZoneRowTag)->getChildByTag(teamID);
    }
    // The value labels of the five ST rows of a team's page, element 1 first.
    std::vector<std::string> stValues(int teamID) const {
        // Relies on the order of the page's children for the order of the elements, and on the
        // value being the last text under each row's frame.
        std::vector<std::string> values;
        for (engine::Node* child : page(teamID)->getChildren()) {
            // The rows' frames stand in one column at x 533.
            if (dynamic_cast<engine::ui::Scale9Sprite*>(child) != nullptr &&
                child->getPositionX() == 533)
                values.push_back(textsUnder(child).back());
        }
        return values;
    }
    // Reads a label of the name plate on the given team's page, by tag. The page is found by team
    // ID, so plates of teams that are off screen can be read as well.
    std::string plateText(int teamID, int tag) const {
        return textOf(findNodeOfType<MenuTeamNameWindow>(page(teamID))->getChildByTag(tag));
    }
    // The x on screen of the page of the team in use, and of its neighbours' pages on either side.
    struct Carousel {
        float shownX;
        int leftTeam;
        int rightTeam;
    };
    // Works out what a player would see from node positions instead of asking the editor. The page
    // of the team in use must exist, as its position is read without a check.
    Carousel carousel() const {
        const int shown = UserData::getInstance().getSelectedTeamIndex();
        const float x = page(shown)->getPositionX();
        // The strip's offset and the page's place in it cancel out. After two steps to the right
        // the strip stands at -1272, and a page at 1272 in it gives 0, the same as on entry. The
        // two -1 values remain when no neighbour is found.
        Carousel seen{strip()->getPositionX() + x, -1, -1};
        for (engine::Node* other : strip()->getChildren()) {
            // Neighbours are looked for exactly one interval away. A page left behind at its old
            // place after a wrap therefore shows up as a missing neighbour.
            if (other->getPositionX() == x - editor()->getInterval())
                seen.leftTeam = other->getTag();
            if (other->getPositionX() == x + editor()->getInterval())
                seen.rightTeam = other->getTag();
        }
        return seen;
    }
    // The change-leader button, then the remove button.
    std::vector<MenuStandardButton*> modeButtons() const {
        // Takes direct children of the block only, in child order, so the indices 0 and 1 used by
        // the tests depend on the order in which the editor adds its two buttons. Tests assert the
        // size of 2 before indexing.
        std::vector<MenuStandardButton*> buttons;
        engine::Node* block = menu->getContentsSprite()->getChildByTag(Editor::kEditorTag);
        for (engine::Node* child : block->getChildren()) {
            if (auto* found = dynamic_cast<MenuStandardButton*>(child))
                buttons.push_back(found);
        }
        return buttons;
    }
};

TEST_F(TeamEditTest, EntryShowsTheTeamInUseWithItsNeighboursAndClearsEveryFlag) {
    openEditor();
    ASSERT_NE(editor(), nullptr);
    for (int id = 0; id < 3; ++id)
        EXPECT_FALSE(team(id)->getChangeFlag()) << id;
    // Team 0 in use: the last page moved to its left.
    const auto& pages = editor()->getTeamNodes();
    // Pages are listed from left to right: team 2, then team 0 in use, then team 1. Index 1 is
    // thus the page in use, which other tests rely on when they look for its plate.
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages.at(0)->getTag(), 2);
    EXPECT_FLOAT_EQ(pages.at(0)->getPositionX(), -636);
    EXPECT_FLOAT_EQ(pages.at(1)->getPositionX(), 0);
    EXPECT_EQ(menu->getSelectedCharaPos(), -1);
    // ST of element 1 counts the leader only (the member is of element 2); the friend cell none.
    engine::Node* page = pages.at(1);
    const MenuTeamNameWindow* plate = findNodeOfType<MenuTeamNameWindow>(page);
    ASSERT_NE(plate, nullptr);
    EXPECT_NE(findNodeByText("First", page), nullptr);
}

TEST_F(TeamEditTest, LeavingWithoutEditsSendsNothing) {
    openEditor();
    EXPECT_TRUE(leaveAndAnswer().is_null());
    EXPECT_NE(menu->getState(), MenuState::Chara_TeamEdit);
    // Nothing but "keep_alive" may have reached the server, so the number of all names must equal
    // the number of those. An unexpected request of any kind makes the two differ.
    EXPECT_EQ(server->receivedNames().size(), std::count(server->receivedNames().begin(),
                                                         server->receivedNames().end(),
                                                         std::string("keep_alive")));
}

// A jump from team 0 to team 2 is made of two single steps. Each plays its sound and flags the
// team it lands on, so team 1 is sent too although the player only passed it.
TEST_F(TeamEditTest, DotJumpStepsOncePerTeamAndSendsEveryTeamPassed) {
    openEditor();
    const int before = soundCount("mn_m00");
    engine::Node* zones = menu->getContentsSprite()
                              ->getChildByTag(Editor::kEditorTag)
                              ->getChildByTag(Editor::kDotZoneRowTag);
    touchBegan(centreOf(zones->getChildByTag(2)));
    touchEnded(centreOf(zones->getChildByTag(2)));
    EXPECT_EQ(soundCount("mn_m00") - before, 2);
    EXPECT_EQ(UserData::getInstance().getSelectedTeamIndex(), 2);
    // The team in use changes at the touch, while the scene stays in TeamChange until the slide is
    // over. Both are checked, since the data runs ahead of the picture.
    EXPECT_EQ(editor()->getLocalScene(), Editor::LocalScene::TeamChange);
    runSeconds(0.3f);
    EXPECT_EQ(editor()->getLocalScene(), Editor::LocalScene::Normal);
    // Two pages of 636 to the left, so -1272. The strip keeps the sum of the steps and does not
    // start again from 0 after each.
    EXPECT_FLOAT_EQ(editor()->getTeamOffsetX(), -2 * 636);

    const Json sent = leaveAndAnswer();
    EXPECT_EQ(sent["team_info"]["using_team"].int_value(), 2);
    // Refers into the storage held by sent, which has to stay alive as long as data is read. Team
    // 0 is missing from the list because it was neither edited nor stepped onto.
    const auto& data = sent["team_info"]["data"].array_items();
    ASSERT_EQ(data.size(), 2u);
    EXPECT_EQ(data[0]["team_id"].int_value(), 1);
    EXPECT_EQ(data[1]["team_id"].int_value(), 2);
    // An answer without "team_info" leaves the flags set; the team list was stored.
    EXPECT_TRUE(team(1)->getChangeFlag());
    // The stored text is searched as json11 writes it, with one space after the colon.
    EXPECT_NE(stored("team_info").find("\"using_team\": 2"), std::string::npos);
}

TEST_F(TeamEditTest, AFailedSendRetriesUntilAccepted) {
    openEditor();
    // Changes the team in use, which flags a team and so gives the back key something to send.
    editor()->moveLeftTeam();
    runSeconds(0.3f);
    pressBack();
    runUntil([this] { return server->pendingCount() > 0; }, "change_team");
    // A refused request must keep the player in the editor, with the edits still unsent, and offer
    // a retry window. Leaving at this point would lose them.
    answerPending(Json::object{{"result_code", 16}});
    runFrames(2);
    EXPECT_EQ(menu->getState(), MenuState::Chara_TeamEdit);
    engine::Node* retry = menu->getChildByName("menu_retry_window");
    ASSERT_NE(retry, nullptr);
    ASSERT_TRUE(tapVisible(findNodeOfType<engine::ui::Button>(retry), "the retry button"));
    // The retry sends the same request again without another press of the back key, and its
    // accepted answer then finishes the leaving that had begun.
    runUntil([this] { return server->pendingCount() > 0; }, "the resent change_team");
    EXPECT_EQ(server->pending().apiName, "change_team");
    answerPending(Json::object{{"result_code", 0}});
    finishChange();
    EXPECT_NE(menu->getState(), MenuState::Chara_TeamEdit);
}

TEST_F(TeamEditTest, DragSwapsRecordsAndRolesWithoutTouchingTheValues) {
    openEditor();
    // The leader onto an empty cell: the leader mark moves there.
    drag(0, 5);
    // An accepted drop plays "mn_m02". A drop that finds no cell plays "mn_m01" instead, as
    // DropFarFromEveryCellChangesNothing checks.
    EXPECT_EQ(soundCount("mn_m02"), 1);
    EXPECT_EQ(team(0)->getType(CellPosition(5)), TeamData::Type::Leader);
    EXPECT_EQ(team(0)->getType(CellPosition(0)), TeamData::Type::Empty);
    // Cell 5 is column 2 of row 1, as 5 % 3 is 2 and 5 / 3 is 1. The icon must stand exactly on
    // the centre of its new cell and not where the finger let go.
    EXPECT_EQ(icon(5)->getPosition(), MenuCharaPanel::cellCentre(2, 1));
    EXPECT_EQ(menu->getSelectedCharaPos(), -1);
    EXPECT_EQ(menu->getDisablerCount(), 0);
    const MenuTeamNameWindow* plate =
        findNodeOfType<MenuTeamNameWindow>(editor()->getTeamNodes().at(1));
    // A swap moves characters without adding or removing one, so the cost stays 12 + 20 = 32.
    EXPECT_EQ(textOf(plate->getChildByTag(MenuTeamNameWindow::kCostLabelTag)),
              "32/" + std::to_string(UserData::getInstance().getMaxCost()));
    // The friend cell can be dragged too.
    drag(2, 8);
    EXPECT_EQ(team(0)->getType(CellPosition(8)), TeamData::Type::Friend);

    const Json sent = leaveAndAnswer();
    const Json& data = sent["team_info"]["data"][0];
    // Both roles travel as cell numbers next to the id list. A swap has to update the list and the
    // role together: character 1 is now in cell 5, leader_pos says 5, and cell 0 holds -1.
    EXPECT_EQ(data["leader_pos"].int_value(), 5);
    EXPECT_EQ(data["friend_pos"].int_value(), 8);
    EXPECT_EQ(data["id"][5].int_value(), 1);
    EXPECT_EQ(data["id"][0].int_value(), -1);
}

// The icon is lifted and let go near the corner, away from the cells. The record, the flag, the
// opacity and the count of disablers must all be as before the touch, so that leaving sends
// nothing for it.
TEST_F(TeamEditTest, DropFarFromEveryCellChangesNothing) {
    openEditor();
    touchBegan(at(1));
    touchMoved(at(1) + engine::Vec2(0, 30));
    touchMoved(engine::Vec2(20, 20));
    touchEnded(engine::Vec2(20, 20));
    runFrames(1);
    EXPECT_EQ(soundCount("mn_m01"), 1);
    EXPECT_EQ(team(0)->getType(CellPosition(1)), TeamData::Type::Member);
    EXPECT_FALSE(team(0)->getChangeFlag());
    EXPECT_EQ(menu->getDisablerCount(), 0);
    EXPECT_EQ(icon(1)->getOpacity(), 255);
}

TEST_F(TeamEditTest, TapOpensThePickerExceptOnTheFriendCell) {
    openEditor();
    // The friend cell is not filled from the player's box, so a tap there must open nothing. Two
    // frames are run to let a wrong change of state show itself.
    touchBegan(at(2));
    touchEnded(at(2));
    runFrames(2);
    EXPECT_EQ(menu->getState(), MenuState::Chara_TeamEdit);
    // Released far away, still a tap.
    touchBegan(at(4));
    touchMoved(at(4) + engine::Vec2(10, 10));
    touchEnded(engine::Vec2(5, 5));
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Chara_TeamEdit_CharaSelect);
    // The picker has to know which cell to fill, so the tapped cell is kept in the menu across the
    // change of state. Until a tap it is -1.
    EXPECT_EQ(menu->getSelectedCharaPos(), 4);
}

// Half a second counts as a long press. On an empty cell there are no details to show, but the
// release must still not be taken for a tap, or the picker would open after a hold.
TEST_F(TeamEditTest, LongPressOpensTheDetailsOrOnAnEmptyCellSuppressesTheTap) {
    openEditor();
    touchBegan(at(4));
    runSeconds(0.5f);
    touchEnded(at(4));
    runFrames(2);
    EXPECT_EQ(menu->getState(), MenuState::Chara_TeamEdit);
    EXPECT_EQ(menu->getSelectedCharaPos(), -1);
    EXPECT_EQ(menu->getDisablerCount(), 0);

    touchBegan(at(1));
    runSeconds(0.5f);
    touchEnded(at(1));
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Chara_TeamEdit_CharaDetails);
    // Box positions count from 0, so the third character, unique ID 3, is at 2. The details page
    // gets this position and not the unique ID stored in the team.
    EXPECT_EQ(menu->getSelectedCharaIndex(), 2);  // box position of unique ID 3
    EXPECT_EQ(menu->getSelectedCharaOwnerType(), CharaOwnerType::Player);
}

TEST_F(TeamEditTest, RemoveModeEmptiesMembersRecomputesValuesAndSendsMinusOne) {
    openEditor();
    const std::vector<MenuStandardButton*> buttons = modeButtons();
    ASSERT_EQ(buttons.size(), 2u);
    enterMode(buttons[1]);
    EXPECT_EQ(editor()->getLocalScene(), Editor::LocalScene::RemoveChara);
    // The button of the other mode is dimmed to half brightness while a mode is on. It turns white
    // again when the mode ends, whichever way that happens.
    EXPECT_EQ(buttons[0]->getColor(), engine::Color3B(127, 127, 127));
    // The leader stays; the member goes.
    touchBegan(at(0));
    touchEnded(at(0));
    touchBegan(at(1));
    touchEnded(at(1));
    // Removing the leader is refused without leaving the mode, so several cells can be tried one
    // after the other. The member of cost 20 goes and the plate falls from 32 to 12.
    EXPECT_EQ(team(0)->getType(CellPosition(0)), TeamData::Type::Leader);
    EXPECT_EQ(team(0)->getType(CellPosition(1)), TeamData::Type::Empty);
    EXPECT_EQ(editor()->getLocalScene(), Editor::LocalScene::RemoveChara);
    const MenuTeamNameWindow* plate = findNodeOfType<MenuTeamNameWindow>(editor()->getTeamNodes().at(1));
    EXPECT_EQ(textOf(plate->getChildByTag(MenuTeamNameWindow::kCostLabelTag)),
              "12/" + std::to_string(UserData::getInstance().getMaxCost()));
    // A touch outside every cell returns to normal.
    touchBegan(engine::Vec2(5, 5));
    EXPECT_EQ(editor()->getLocalScene(), Editor::LocalScene::Normal);

    const Json sent = leaveAndAnswer();
    // An emptied cell is sent as -1, the same value the server uses for a cell without a
    // character.
    EXPECT_EQ(sent["team_info"]["data"][0]["id"][1].int_value(), -1);
}

TEST_F(TeamEditTest, ChangeLeaderMakesTheOldLeaderAMember) {
    openEditor();
    const std::vector<MenuStandardButton*> buttons = modeButtons();
    ASSERT_EQ(buttons.size(), 2u);
    enterMode(buttons[0]);
    EXPECT_EQ(editor()->getLocalScene(), Editor::LocalScene::ChangeLeader);
    // An empty cell is refused and the mode stays.
    touchBegan(at(5));
    touchEnded(at(5));
    // A cell with no character cannot lead. The refusal keeps the mode on, so the player can
    // choose again, while a valid choice ends the mode at once.
    EXPECT_EQ(team(0)->getType(CellPosition(5)), TeamData::Type::Empty);
    EXPECT_EQ(editor()->getLocalScene(), Editor::LocalScene::ChangeLeader);
    touchBegan(at(1));
    touchEnded(at(1));
    EXPECT_EQ(team(0)->getType(CellPosition(1)), TeamData::Type::Leader);
    // The characters stay in their cells and only the roles change places. The old leader becomes
    // a member, so the team still has exactly one leader.
    EXPECT_EQ(team(0)->getType(CellPosition(0)), TeamData::Type::Member);
    EXPECT_EQ(editor()->getLocalScene(), Editor::LocalScene::Normal);
    EXPECT_TRUE(team(0)->getChangeFlag());
}

TEST_F(TeamEditTest, ArrowsStepOneTeamEachWayAndKeepANeighbourOnBothSides) {
    openEditor();
    struct Step {
        const char* arrow;
        int shown;
    };
    // The right arrow shows the next team, the left arrow the previous one, round the end.
    const Step steps[] = {{"rightArrow", 1}, {"rightArrow", 2}, {"rightArrow", 0},
                          {"leftArrow", 2},  {"leftArrow", 1},  {"leftArrow", 0}};
    const float shownAtEntry = carousel().shownX;
    for (const Step& step : steps) {
        const int sounds = soundCount("mn_m00");
        // Three steps each way cross both ends of the list: right from team 2 comes to 0, and left
        // from 0 comes to 2. A step across the end must look and sound like any other.
        ASSERT_TRUE(tapNamed(step.arrow)) << step.arrow;
        EXPECT_EQ(UserData::getInstance().getSelectedTeamIndex(), step.shown) << step.arrow;
        EXPECT_EQ(soundCount("mn_m00") - sounds, 1) << step.arrow;
        EXPECT_TRUE(team(step.shown)->getChangeFlag()) << step.arrow;
        runSeconds(0.3f);
        EXPECT_EQ(editor()->getLocalScene(), Editor::LocalScene::Normal);
        const Carousel seen = carousel();
        EXPECT_FLOAT_EQ(seen.shownX, shownAtEntry) << "team " << step.shown << " on screen";
        // Neighbours wrap round the three teams. With team 0 shown, (0 + 2) % 3 puts team 2 on the
        // left and (0 + 1) % 3 puts team 1 on the right.
        EXPECT_EQ(seen.leftTeam, (step.shown + 2) % 3) << step.shown;
        EXPECT_EQ(seen.rightTeam, (step.shown + 1) % 3) << step.shown;
        const auto& dots =
            editorBlock()->getChildByTag(Editor::kDotRowTag)->getChildByTag(step.shown)->getChildren();
        // Each dot has two children, and the second is visible for the team in use. Checking both
        // catches a dot that shows the two at once.
        EXPECT_TRUE(dots.at(1)->isVisible() && !dots.at(0)->isVisible()) << step.shown;
    }
    const Json sent = leaveAndAnswer();
    EXPECT_EQ(sent["team_info"]["using_team"].int_value(), 0);
    // Coming back to team 0 does not undo the flags. The walk landed on all three teams, so all
    // three are sent.
    EXPECT_EQ(sent["team_info"]["data"].array_items().size(), 3u);
}

TEST_F(TeamEditTest, ArrowsDoNothingDuringTheSlideAndOnlyLeaveAMode) {
    openEditor();
    ASSERT_TRUE(tapNamed("rightArrow"));
    runFrames(2);
    // The second tap falls two frames into the slide and must be dropped, not kept for later: the
    // team in use is still 1 after the slide has ended.
    ASSERT_TRUE(tapNamed("rightArrow"));
    EXPECT_EQ(UserData::getInstance().getSelectedTeamIndex(), 1);
    runSeconds(0.3f);

    const std::vector<MenuStandardButton*> buttons = modeButtons();
    ASSERT_EQ(buttons.size(), 2u);
    for (MenuStandardButton* mode : buttons) {
        enterMode(mode);
        ASSERT_NE(editor()->getLocalScene(), Editor::LocalScene::Normal);
        const int sounds = soundCount("mn_m00");
        ASSERT_TRUE(tapNamed("leftArrow"));
        // The first press of an arrow in a mode ends the mode and nothing else. Team, sound count
        // and flags stay as they were, so a step takes another press.
        EXPECT_EQ(editor()->getLocalScene(), Editor::LocalScene::Normal);
        EXPECT_EQ(UserData::getInstance().getSelectedTeamIndex(), 1);
        EXPECT_EQ(soundCount("mn_m00"), sounds);
        EXPECT_EQ(buttons[0]->getColor(), engine::Color3B::WHITE);
        EXPECT_EQ(buttons[1]->getColor(), engine::Color3B::WHITE);
    }
    // Landing on a team sets its flag, so clear flags on teams 0 and 2 show that the ignored taps
    // did not pass through them and back.
    EXPECT_FALSE(team(0)->getChangeFlag());
    EXPECT_FALSE(team(2)->getChangeFlag());
}

// A touch that begins on another team's dot becomes a slide along the dots until it is released.
// Each later move compares its x with the zones and steps towards the one it is in.
TEST_F(TeamEditTest, ATouchThatMovedTheCarouselSlidesAlongTheDotsByXOnly) {
    openEditor();
    // The zones of three teams lie side by side from x 264 of the editor block.
    touchBegan(centreOf(dotZone(1)));
    EXPECT_EQ(UserData::getInstance().getSelectedTeamIndex(), 1);
    // While the strip slides, moves are not looked at.
    touchMoved(centreOf(dotZone(2)));
    EXPECT_EQ(UserData::getInstance().getSelectedTeamIndex(), 1);
    runSeconds(0.3f);

    struct Move {
        const char* name;
        engine::Vec2 offset;
        int zone;
        int shown;
        int steps;
    };
    const Move moves[] = {
        {"within the zone of the team in use", engine::Vec2(0, 0), 1, 1, 0},
        {"onto the next zone, far above the row", engine::Vec2(0, 300), 2, 2, 1},
        {"back over two zones", engine::Vec2(0, -20), 0, 0, 2},
    };
    // The third move goes from team 2 to team 0 by way of team 1, so two steps and two sounds, and
    // not one step round the end. The offsets of 300 up and 20 down show that y plays no part.
    for (const Move& move : moves) {
        const int sounds = soundCount("mn_m00");
        touchMoved(centreOf(dotZone(move.zone)) + move.offset);
        EXPECT_EQ(UserData::getInstance().getSelectedTeamIndex(), move.shown) << move.name;
        EXPECT_EQ(soundCount("mn_m00") - sounds, move.steps) << move.name;
        runSeconds(0.3f);
    }
    // Left of every zone: nothing.
    touchMoved(engine::Vec2(centreOf(dotZone(0)).x - 60, centreOf(dotZone(0)).y));
    EXPECT_EQ(UserData::getInstance().getSelectedTeamIndex(), 0);
    touchEnded(centreOf(dotZone(0)));
    runFrames(1);
    EXPECT_EQ(menu->getDisablerCount(), 0);
    EXPECT_EQ(carousel().rightTeam, 1);
    EXPECT_EQ(carousel().leftTeam, 2);
    for (int id = 0; id < 3; ++id)
        EXPECT_TRUE(team(id)->getChangeFlag()) << id;
    EXPECT_EQ(menu->getState(), MenuState::Chara_TeamEdit);
}

// Only a press that itself changed the team starts a slide along the dots. This one lands on the
// dot of the team in use, so moving to another dot later has no effect, even after time has
// passed.
TEST_F(TeamEditTest, ATouchOnTheDotOfTheTeamInUseDoesNotSlide) {
    openEditor();
    const int sounds = soundCount("mn_m00");
    touchBegan(centreOf(dotZone(0)));
    runSeconds(0.3f);
    touchMoved(centreOf(dotZone(2)));
    touchEnded(centreOf(dotZone(2)));
    runFrames(1);
    EXPECT_EQ(UserData::getInstance().getSelectedTeamIndex(), 0);
    EXPECT_EQ(soundCount("mn_m00"), sounds);
    EXPECT_EQ(menu->getState(), MenuState::Chara_TeamEdit);
    EXPECT_EQ(menu->getDisablerCount(), 0);
}

// How a cell's icon moved over some frames: its lowest and highest y and rotation, and where it
// ended.
struct Motion {
    // The extremes start out beyond any real value, so the first sample replaces both.
    float minY = 1e9f;
    float maxY = -1e9f;
    float minRotation = 1e9f;
    float maxRotation = -1e9f;
    engine::Vec2 end;
    float endRotation = 0;
};

// Measures the icons while a mode is on and after it has ended. The four cells watched stand for
// the four kinds, so each check also covers the ones that must not move.
class TeamEditModeMotionTest : public TeamEditTest {
protected:
    // Cells of team 0: the leader at 0, the member at 1, the friend cell at 2, empty at 5.
    static constexpr int kCells[] = {0, 1, 2, 5};

    // Runs frame by frame and samples after each, looking the icon up again every time. The result
    // holds the range of the movement over the period and the last position, in the order of
    // kCells.
    std::vector<Motion> watch(float seconds) {
        std::vector<Motion> motions(std::size(kCells));
        for (float t = 0; t < seconds; t += testing_support::EngineTest::kFrameTime) {
            runFrames(1);
            for (size_t i = 0; i < motions.size(); ++i) {
                engine::Node* node = icon(kCells[i]);
                Motion& m = motions[i];
                m.minY = std::min(m.minY, node->getPositionY());
                m.maxY = std::max(m.maxY, node->getPositionY());
                m.minRotation = std::min(m.minRotation, node->getRotation());
                m.maxRotation = std::max(m.maxRotation, node->getRotation());
                m.end = node->getPosition();
                m.endRotation = node->getRotation();
            }
        }
        return motions;
    }
    // Turns a cell number into the column and row the layout wants: cell 5 gives column 2, row 1.
    static engine::Vec2 rest(int cell) {
        return MenuTeamEditLayout::restPosition(cell % 3, cell / 3);
    }
    // Every cell at rest and still over the next half second.
    void expectStill(const std::string& after) {
        const std::vector<Motion> motions = watch(0.5f);
        for (size_t i = 0; i < motions.size(); ++i) {
            const int cell = kCells[i];
            EXPECT_EQ(motions[i].end, rest(cell)) << after << ", cell " << cell;
            EXPECT_FLOAT_EQ(motions[i].minY, motions[i].maxY) << after << ", cell " << cell;
            EXPECT_FLOAT_EQ(motions[i].minRotation, 0) << after << ", cell " << cell;
            EXPECT_FLOAT_EQ(motions[i].maxRotation, 0) << after << ", cell " << cell;
            EXPECT_FLOAT_EQ(icon(cell)->getScale(), 1) << after << ", cell " << cell;
        }
    }
    // In change-leader mode a member rises by up to 5 and comes back, without turning. One second
    // covers the whole movement, and the tolerance of 0.05 is for frames that do not fall exactly
    // on its end points.
    void expectBobbing(const std::string& when) {
        const std::vector<Motion> motions = watch(1);
        for (size_t i = 0; i < motions.size(); ++i) {
            const int cell = kCells[i];
            const bool member = cell == 1;
            EXPECT_NEAR(motions[i].minY, rest(cell).y, 0.05) << when << ", cell " << cell;
            EXPECT_NEAR(motions[i].maxY, rest(cell).y + (member ? 5 : 0), 0.05)
                << when << ", cell " << cell;
            EXPECT_FLOAT_EQ(motions[i].end.x, rest(cell).x) << when << ", cell " << cell;
            EXPECT_FLOAT_EQ(motions[i].minRotation, 0) << when << ", cell " << cell;
            EXPECT_FLOAT_EQ(motions[i].maxRotation, 0) << when << ", cell " << cell;
        }
    }
    // The counterpart for remove mode: a member turns between -5 and 0 degrees and its y stays
    // fixed. Checking the axis that must not change shows whether movement of the other mode was
    // left running.
    void expectWobbling(const std::string& when) {
        const std::vector<Motion> motions = watch(1);
        for (size_t i = 0; i < motions.size(); ++i) {
            const int cell = kCells[i];
            const bool member = cell == 1;
            EXPECT_NEAR(motions[i].minRotation, member ? -5 : 0, 0.05) << when << ", cell " << cell;
            EXPECT_NEAR(motions[i].maxRotation, 0, 0.05) << when << ", cell " << cell;
            EXPECT_FLOAT_EQ(motions[i].minY, rest(cell).y) << when << ", cell " << cell;
            EXPECT_FLOAT_EQ(motions[i].maxY, rest(cell).y) << when << ", cell " << cell;
        }
    }
};

TEST_F(TeamEditModeMotionTest, ChangeLeaderBobsAndRemoveWobblesOnlyTheMembers) {
    openEditor();
    const std::vector<MenuStandardButton*> buttons = modeButtons();
    ASSERT_EQ(buttons.size(), 2u);
    enterMode(buttons[0]);
    expectBobbing("change leader");
    // Straight from one mode into the other, halfway through a move.
    runSeconds(1.0f / 6);
    enterMode(buttons[1]);
    // One frame of the new mode has already run, but it only turns the icon. The position can
    // therefore be compared exactly: the half-finished rise must have been put back, or the wobble
    // would go on from a raised icon.
    EXPECT_EQ(icon(1)->getPosition(), rest(1));
    expectWobbling("remove after change leader");
    runSeconds(1.0f / 6);
    enterMode(buttons[0]);
    // The mirror case: the rise may have begun, but the angle left by the wobble must be back at
    // 0.
    EXPECT_FLOAT_EQ(icon(1)->getRotation(), 0);
    expectBobbing("change leader after remove");
}

TEST_F(TeamEditModeMotionTest, EveryWayOutOfAModeStopsTheIconsAtRest) {
    openEditor();
    const std::vector<MenuStandardButton*> buttons = modeButtons();
    ASSERT_EQ(buttons.size(), 2u);
    struct Exit {
        const char* name;
        std::function<void(MenuStandardButton*)> leave;
    };
    // Each way out gets the button of the mode it is to leave, though only the first needs it. A
    // new way out of a mode can be added here and is then tried in both modes.
    const Exit exits[] = {
        {"its button again", [this](MenuStandardButton* button) { enterMode(button); }},
        {"an arrow", [this](MenuStandardButton*) { tapNamed("leftArrow"); }},
        {"a touch outside the cells",
         [this](MenuStandardButton*) {
             touchBegan(engine::Vec2(5, 5));
             touchEnded(engine::Vec2(5, 5));
         }},
        {"the back key", [this](MenuStandardButton*) { pressBack(); }},
    };
    // Two modes with four exits make eight rounds in one visit to the editor. Each round must end
    // in the normal scene, or the next enterMode() would switch the mode off instead of on.
    for (size_t mode = 0; mode < buttons.size(); ++mode) {
        for (const Exit& exit : exits) {
            const std::string name = std::string(mode == 0 ? "change leader" : "remove") + ", " +
                                     exit.name;
            enterMode(buttons[mode]);
            // Halfway up or halfway round.
            runSeconds(1.0f / 6);
            // The exit comes a sixth of a second into the mode, when the icon is away from its
            // rest position. Leaving at a moment of rest would hide an animation that was stopped
            // without a reset.
            exit.leave(buttons[mode]);
            runFrames(1);
            // Asserted, not just expected, because editor() is null once the state has changed and
            // the next line uses it.
            ASSERT_EQ(menu->getState(), MenuState::Chara_TeamEdit) << name;
            EXPECT_EQ(editor()->getLocalScene(), Editor::LocalScene::Normal) << name;
            expectStill(name);
        }
    }
    // The leader chosen ends the mode too, with the new leader and the old one at rest.
    enterMode(buttons[0]);
    runSeconds(1.0f / 6);
    touchBegan(at(1));
    touchEnded(at(1));
    EXPECT_EQ(editor()->getLocalScene(), Editor::LocalScene::Normal);
    // Cell 0 now holds a member and cell 1 the leader. Both are among the watched cells, so a
    // change of role in the middle of a move must not leave either icon raised.
    expectStill("the leader chosen");
}

// The middle one of three teams in use, numbered from 0 or from 1 by the parameter: leader 1
// (chara 101, element 1) at cell 4, members 2 (101, element 1) at cell 1 and 3 (102, element 2)
// at cell 0, the friend cell at 8. The other two teams hold the same characters.
class TeamEditValuesTest : public TeamEditTest, public testing::WithParamInterface<int> {
protected:
    // Loads a second set of teams over the first one before the editor is opened. The three teams
    // have the same characters, so a value that changes on the wrong page can be told from one
    // that was right all along.
    void SetUp() override {
        TeamEditTest::SetUp();
        const Json::array ids{3, 2, -1, -1, 1, -1, -1, -1, -1};
        const int first = firstTeamID();
        loadPlayerData(Json::object{
            {"result_code", 0},
            {"result", Json::object{{"team_info",
                                     Json::object{{"using_team", first + 1},
                                                  {"data", Json::array{teamObject(first, "First", ids, 4, 8),
                                                                       teamObject(first + 1, "Second", ids, 4, 8),
                                                                       teamObject(first + 2, "Third", ids, 4, 8)}}}}}}});
    }
    int firstTeamID() const override { return GetParam(); }
    int inUse() const { return firstTeamID() + 1; }
    const CharaData* chara(int cell) const { return team(inUse())->getChara(CellPosition(cell)); }
    // The teams here have characters of elements 1 and 2 only, so the rows of the other three
    // elements must read "0".
    std::vector<std::string> expectedST(int element1, int element2) const {
        return {std::to_string(element1), std::to_string(element2), "0", "0", "0"};
    }
};

// Compares the labels with sums taken from the characters themselves. The reference values are
// read before any removal, as the cells are empty afterwards.
TEST_P(TeamEditValuesTest, RemovalsShowTheRecomputedHPCostAndSTOfThePageInUse) {
    openEditor();
    const std::string maxCost = "/" + std::to_string(UserData::getInstance().getMaxCost());
    const int leaderHP = chara(4)->getHP();
    const int leaderST = chara(4)->getST();
    const int member1HP = chara(1)->getHP();
    const int member1ST = chara(1)->getST();
    const int member2HP = chara(0)->getHP();
    const int member2ST = chara(0)->getST();
    ASSERT_NE(leaderST, member1ST);  // so that a removal of the wrong one would show
    const std::vector<std::string> atEntry = expectedST(leaderST + member1ST, member2ST);
    // Element 1 adds the leader and the member in cell 1, element 2 has the member in cell 0
    // alone, and the friend cell adds nothing.
    EXPECT_EQ(stValues(inUse()), atEntry);
    EXPECT_EQ(plateText(inUse(), MenuTeamNameWindow::kHPLabelTag),
              std::to_string(leaderHP + member1HP + member2HP));

    enterMode(modeButtons()[1]);
    struct Removal {
        int cell;
        int hp;
        const char* cost;
        std::vector<std::string> st;
    };
    // Each row is the state after its removal, on top of the ones before. The cost starts at 12 +
    // 12 + 20 = 44, falls to 32 without cell 1, stays at 32 when the leader is refused, and ends
    // at 12.
    const Removal removals[] = {
        {1, leaderHP + member2HP, "32", expectedST(leaderST, member2ST)},
        // The leader cannot be removed.
        {4, leaderHP + member2HP, "32", expectedST(leaderST, member2ST)},
        {0, leaderHP, "12", expectedST(leaderST, 0)},
    };
    for (const Removal& removal : removals) {
        touchBegan(at(removal.cell));
        touchEnded(at(removal.cell));
        EXPECT_EQ(plateText(inUse(), MenuTeamNameWindow::kHPLabelTag), std::to_string(removal.hp))
            << removal.cell;
        EXPECT_EQ(plateText(inUse(), MenuTeamNameWindow::kCostLabelTag), removal.cost + maxCost)
            << removal.cell;
        EXPECT_EQ(stValues(inUse()), removal.st) << removal.cell;
    }
    // The other pages show what they showed.
    for (int other : {firstTeamID(), firstTeamID() + 2}) {
        // The pages beside it keep the full total of 44, so the new values were written to the
        // page of the team in use and not to a fixed place.
        EXPECT_EQ(stValues(other), atEntry) << other;
        EXPECT_EQ(plateText(other, MenuTeamNameWindow::kCostLabelTag), "44" + maxCost) << other;
    }
}

// With the parameter 0 the team in use is 1, and with 1 it is 2. In both runs it is the middle
// page, so an ID used as a place in the list, or the reverse, fails in one of them.
INSTANTIATE_TEST_SUITE_P(FirstTeamIDs, TeamEditValuesTest, testing::Values(0, 1));

// Back has two stages in a mode: the first press ends the mode silently and sends nothing, and the
// second leaves the editor. The sound count is compared because leaving the mode this way must not
// play "mn_m01".
TEST_F(TeamEditTest, BackInAModeOnlyLeavesTheMode) {
    openEditor();
    const std::vector<MenuStandardButton*> buttons = modeButtons();
    ASSERT_EQ(buttons.size(), 2u);
    for (MenuStandardButton* mode : buttons) {
        enterMode(mode);
        const int sounds = soundCount("mn_m01");
        pressBack();
        runFrames(2);
        EXPECT_EQ(menu->getState(), MenuState::Chara_TeamEdit);
        EXPECT_EQ(editor()->getLocalScene(), Editor::LocalScene::Normal);
        EXPECT_EQ(buttons[0]->getColor(), engine::Color3B::WHITE);
        EXPECT_EQ(buttons[1]->getColor(), engine::Color3B::WHITE);
        EXPECT_EQ(soundCount("mn_m01"), sounds);
        EXPECT_EQ(server->pendingCount(), 0u);
    }
    // A removal made in the mode is sent by the next back, which leaves.
    enterMode(buttons[1]);
    touchBegan(at(1));
    touchEnded(at(1));
    pressBack();
    runFrames(2);
    EXPECT_EQ(menu->getState(), MenuState::Chara_TeamEdit);
    // Ending the mode keeps the removal. The edit stays in the team record with its flag set, and
    // the second back sends it.
    const Json sent = leaveAndAnswer();
    EXPECT_EQ(sent["team_info"]["data"][0]["id"][1].int_value(), -1);
    EXPECT_NE(menu->getState(), MenuState::Chara_TeamEdit);
}

// Taps the plate of the team in use and types name into the opened panel's field.
class TeamRenameTest : public TeamEditTest {
protected:
    engine::Node* openPanel() {
        openEditor();
        auto* plate = findNodeOfType<MenuTeamNameWindow>(editor()->getTeamNodes().at(1));
        // Expected and not asserted, since gtest's ASSERT macros return without a value and cannot
        // be used in a function that returns a node.
        EXPECT_TRUE(tapVisible(plate->getChildByTag(MenuTeamNameWindow::kNamePlateTag), "the plate"));
        runFrames(2);
        // The panel's tag is 50 plus the ID of the team in use, so 50 for team 0 and 53 for team
        // 3. Null means that no panel opened.
        return menu->getChildByTag(50 + UserData::getInstance().getSelectedTeamIndex());
    }
    // Types a name and presses the decision button. A failed assertion in here ends only this
    // helper, so the test that called it goes on to its own checks.
    void decide(engine::Node* window, const std::string& name) {
        auto* field = findNodeOfType<TextFieldWrapper>(window);
        ASSERT_NE(field, nullptr);
        tapVisible(field, "the field");
        field->getImpl()->typeText(name);
        field->getImpl()->pressReturn();
        ASSERT_TRUE(tapVisible(findNodeOfType<MenuStandardButton>(window), "decision"));
        runFrames(1);
    }
    // Reads the name shown on the page, which may differ from the one in the team record while a
    // rename waits for its answer.
    std::string plateName() const {
        auto* plate = findNodeOfType<MenuTeamNameWindow>(editor()->getTeamNodes().at(1));
        return textOf(plate->getChildByTag(MenuTeamNameWindow::kNamePlateTag)
                          ->getChildByTag(MenuTeamNameWindow::kNameLabelTag));
    }
};

TEST_F(TeamRenameTest, BlankNameClosesThePanelAndSendsNothing) {
    engine::Node* window = openPanel();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(menu->getChildByTag(40), nullptr);
    // Spaces and a tab count as an empty name. The panel closes as if cancelled, and both of its
    // nodes, 40 and 50, are gone.
    decide(window, " \t ");
    EXPECT_EQ(menu->getChildByTag(50), nullptr);
    EXPECT_EQ(menu->getChildByTag(40), nullptr);
    EXPECT_EQ(team(0)->getTeamName(), "First");
    EXPECT_EQ(server->pendingCount(), 0u);
}

TEST_F(TeamRenameTest, AcceptedNameKeepsUnsentEditsOfEveryFlaggedTeam) {
    openEditor();
    // A rename is sent on its own, but its answer carries whole teams. The leader moved here
    // exists only in the editor so far and would be lost if the answer simply replaced the
    // records.
    drag(0, 5);  // an unsent edit of team 0
    team(1)->setChangeFlag(true);
    engine::Node* window = openPanel();
    decide(window, " New ");
    ASSERT_EQ(server->pendingCount(), 1u);
    const Json sent = server->pending().data();
    // In a rename "team_info" is an array of teams with the key "name", unlike "change_team",
    // where it is an object with "using_team" and "data".
    EXPECT_EQ(sent["team_info"][0]["team_id"].int_value(), 0);
    // The blanks around the name are sent as typed. Only a name made of nothing else is treated as
    // empty.
    EXPECT_EQ(sent["team_info"][0]["name"].string_value(), " New ");
    EXPECT_EQ(plateName(), "First");
    // The answer rebuilds teams 0 and 1 from the server's copy and names team 1 in use.
    answerPending(Json::object{
        {"result_code", 0},
        {"result", Json::object{{"team_info",
                                 Json::object{{"using_team", 1},
                                              {"data", Json::array{
                                                           teamObject(0, " New ", {1, 3, -1, -1, -1, -1, -1, -1, -1}, 0, 2),
                                                           teamObject(1, "Server", {-1, -1, -1, -1, -1, -1, -1, -1, -1}, 0, 8),
                                                       }}}}}}});
    runFrames(2);
    EXPECT_EQ(plateName(), " New ");
    EXPECT_EQ(menu->getChildByTag(50), nullptr);
    EXPECT_EQ(UserData::getInstance().getSelectedTeamIndex(), 0);
    EXPECT_EQ(team(0)->getTeamName(), " New ");
    // The answer had the leader of team 0 back at cell 0 and team 1 without characters. Cells,
    // roles and flags of both flagged teams must survive it, while the new name is taken over.
    EXPECT_EQ(team(0)->getType(CellPosition(5)), TeamData::Type::Leader);
    EXPECT_TRUE(team(0)->getChangeFlag());
    EXPECT_EQ(team(1)->getType(CellPosition(4)), TeamData::Type::Leader);
    EXPECT_TRUE(team(1)->getChangeFlag());
    EXPECT_FALSE(team(2)->getChangeFlag());
}

TEST_F(TeamRenameTest, RefusedNameGoesBackAtOnceAndTheButtonEmptiesTheField) {
    engine::Node* window = openPanel();
    decide(window, "Bad");
    // The record takes the new name as soon as it is decided, before the server has agreed. A
    // refusal therefore has to restore the old one.
    EXPECT_EQ(team(0)->getTeamName(), "Bad");
    answerPending(Json::object{{"result_code", 26}});
    runFrames(2);
    EXPECT_EQ(team(0)->getTeamName(), "First");
    // The panel stays open after a refusal, so another name can be tried without tapping the plate
    // again.
    ASSERT_NE(menu->getChildByTag(50), nullptr);
    EXPECT_EQ(menu->getIndicatorCount(), 0);
    // The NG window is the scene's own child at its fixed level.
    CommonWindow* refusal = nullptr;
    for (engine::Node* child : menu->getChildren()) {
        if (auto* found = dynamic_cast<CommonWindow*>(child))
            refusal = found;
    }
    ASSERT_NE(refusal, nullptr);
    EXPECT_NEAR(refusal->getGlobalZOrder(), 1002, 0.5);
    ASSERT_TRUE(tapVisible(findNodeOfType<engine::ui::Button>(refusal), "back"));
    runFrames(2);
    EXPECT_EQ(findNodeOfType<TextFieldWrapper>(window)->getText(), "");
    EXPECT_EQ(plateName(), "First");
    // Back closes the panel and leaves the editor in one step, sending nothing renamed.
    pressBack();
    runFrames(2);
    EXPECT_EQ(menu->getChildByTag(50), nullptr);
    EXPECT_EQ(menu->getChildByTag(40), nullptr);
}

// Outside a mode, one press of back does two things: it closes the panel and begins to leave. The
// leader moved beforehand gives the editor a request to send, which proves that the leaving really
// started.
TEST_F(TeamRenameTest, BackWithThePanelOpenClosesItAndLeavesInTheSameStep) {
    openEditor();
    drag(0, 5);  // something to send
    engine::Node* window = openPanel();
    ASSERT_NE(window, nullptr);
    pressBack();
    EXPECT_EQ(menu->getChildByTag(50), nullptr);
    EXPECT_EQ(menu->getChildByTag(40), nullptr);
    runUntil([this] { return server->pendingCount() > 0; }, "change_team");
    const Json sent = server->pending().data();
    answerPending(Json::object{{"result_code", 0}});
    finishChange();
    EXPECT_NE(menu->getState(), MenuState::Chara_TeamEdit);
    EXPECT_EQ(sent["team_info"]["data"][0]["team_name"].string_value(), "First");
    EXPECT_EQ(sent["team_info"]["data"][0]["leader_pos"].int_value(), 5);
    const std::vector<std::string> names = server->receivedNames();
    // Closing the panel by back is not a decision, so no rename may be sent along the way.
    EXPECT_EQ(std::count(names.begin(), names.end(), std::string("change_team_name")), 0);
}

// With a mode on, back closes the panel and ends the mode but does not leave the editor. The tap
// at the end tells the scenes apart: in remove mode it would empty cell 1, in the normal one it
// opens the picker.
TEST_F(TeamRenameTest, BackWithThePanelOpenInAModeClosesItAndStays) {
    openEditor();
    enterMode(modeButtons()[1]);
    engine::Node* window = openPanel();
    ASSERT_NE(window, nullptr);
    pressBack();
    runFrames(2);
    EXPECT_EQ(menu->getChildByTag(50), nullptr);
    EXPECT_EQ(menu->getChildByTag(40), nullptr);
    EXPECT_EQ(menu->getState(), MenuState::Chara_TeamEdit);
    EXPECT_EQ(editor()->getLocalScene(), Editor::LocalScene::Normal);
    // The cells take touches again, and the plate opens a panel that renames.
    touchBegan(at(1));
    touchEnded(at(1));
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Chara_TeamEdit_CharaSelect);
}

// Follows one panel closed by back with a second one that is used to the end. Anything left over
// from the first, such as a node under the same tag, would spoil the second.
TEST_F(TeamRenameTest, APanelClosedByBackCanBeOpenedAgainAndRenames) {
    openEditor();
    enterMode(modeButtons()[0]);
    ASSERT_NE(openPanel(), nullptr);
    pressBack();
    runFrames(2);
    engine::Node* window = openPanel();
    ASSERT_NE(window, nullptr);
    decide(window, "Again");
    ASSERT_EQ(server->pendingCount(), 1u);
    // This answer has no "result", so the name on the plate and in the record comes from what was
    // typed and not from the server's copy.
    answerPending(Json::object{{"result_code", 0}});
    runFrames(2);
    EXPECT_EQ(plateName(), "Again");
    EXPECT_EQ(team(0)->getTeamName(), "Again");
    EXPECT_EQ(menu->getChildByTag(50), nullptr);
    EXPECT_EQ(menu->getChildByTag(40), nullptr);
    EXPECT_EQ(menu->getIndicatorCount(), 0);
}

// Teams numbered 1 to 3 by the server: the pages are the teams in ID order, each step lands on
// a team ID, and every team, the last one included, is sent and renamed by its ID.
class TeamsFromOneEditTest : public TeamRenameTest {
protected:
    int firstTeamID() const override { return 1; }
    int shownTeam() const { return UserData::getInstance().getSelectedTeamIndex(); }
    // Asserts that the page of the team in use is on screen between its neighbours.
    void expectShown(int shown, int left, int right, const std::string& what) {
        ASSERT_NE(page(shown), nullptr) << what;
        const Carousel seen = carousel();
        EXPECT_FLOAT_EQ(seen.shownX, 0) << what;
        EXPECT_EQ(seen.leftTeam, left) << what;
        EXPECT_EQ(seen.rightTeam, right) << what;
        const auto& dots =
            editorBlock()->getChildByTag(Editor::kDotRowTag)->getChildByTag(shown)->getChildren();
        EXPECT_TRUE(dots.at(1)->isVisible() && !dots.at(0)->isVisible()) << what;
    }
};

TEST_F(TeamsFromOneEditTest, EntryShowsTheTeamInUseByItsID) {
    const struct {
        int selected, shown, left, right;
        const char* name;
    } cases[] = {
        {1, 1, 3, 2, "First"},
        {2, 2, 1, 3, "Second"},
        {3, 3, 2, 1, "Third"},
        // No team 0: the first team by its place, which becomes the team in use.
        {0, 1, 3, 2, "First"},
    };
    for (const auto& c : cases) {
        if (menu->getState() == MenuState::Chara_TeamEdit) {
            // Also checks the entry before it: showing a team, even one chosen in place of a
            // missing one, is not an edit and must not set a flag.
            EXPECT_TRUE(leaveAndAnswer().is_null()) << "nothing edited";
            finishChange();
        }
        // Lets the help window appear again. openEditor() waits for it on each entry and would
        // wait in vain on the second.
        UserData::getInstance().setBool("tutorial_team_edit", false);
        UserData::getInstance().setSelectedTeamIndex(c.selected);
        openEditor();
        ASSERT_EQ(menu->getState(), MenuState::Chara_TeamEdit) << c.selected;
        EXPECT_EQ(shownTeam(), c.shown) << c.selected;
        expectShown(c.shown, c.left, c.right, "entry on " + std::to_string(c.selected));
        EXPECT_NE(findNodeByText(c.name, page(c.shown)), nullptr) << c.selected;
        EXPECT_EQ(stValues(c.shown).size(), 5u) << c.selected;
    }
}

// The walk goes 1, 2, 3, 1, 3, 2 and so crosses the end in both directions. Taking an ID for an
// index from 0 would show up as a step to a team 0 or as a team 3 that is out of reach.
TEST_F(TeamsFromOneEditTest, ArrowsWalkTheTeamIDsAndLeavingSendsEveryTeamPassed) {
    openEditor();
    const struct {
        const char* arrow;
        int shown, left, right;
    } steps[] = {{"rightArrow", 2, 1, 3}, {"rightArrow", 3, 2, 1}, {"rightArrow", 1, 3, 2},
                 {"leftArrow", 3, 2, 1},  {"leftArrow", 2, 1, 3}};
    for (const auto& step : steps) {
        ASSERT_TRUE(tapNamed(step.arrow)) << step.arrow;
        EXPECT_EQ(shownTeam(), step.shown) << step.arrow;
        EXPECT_TRUE(team(step.shown)->getChangeFlag()) << step.arrow;
        runSeconds(0.3f);
        expectShown(step.shown, step.left, step.right, "team " + std::to_string(step.shown));
    }
    const Json sent = leaveAndAnswer();
    EXPECT_EQ(sent["team_info"]["using_team"].int_value(), 2);
    const auto& data = sent["team_info"]["data"].array_items();
    ASSERT_EQ(data.size(), 3u);
    for (size_t k = 0; k < data.size(); ++k)
        EXPECT_EQ(data[k]["team_id"].int_value(), static_cast<int>(k) + 1);
}

TEST_F(TeamsFromOneEditTest, AnEditOnTheLastTeamReachedByItsDotIsSent) {
    openEditor();
    touchBegan(centreOf(dotZone(3)));
    touchEnded(centreOf(dotZone(3)));
    EXPECT_EQ(shownTeam(), 3);
    runSeconds(0.3f);
    expectShown(3, 2, 1, "the dot of team 3");
    // In team 3 the leader stands at cell 4, so this moves it to the empty cell 5. Going by dot
    // from team 1 also passed team 2, which is why two teams are sent below.
    drag(4, 5);
    EXPECT_EQ(team(3)->getType(CellPosition(5)), TeamData::Type::Leader);
    const Json sent = leaveAndAnswer();
    EXPECT_EQ(sent["team_info"]["using_team"].int_value(), 3);
    const auto& data = sent["team_info"]["data"].array_items();
    ASSERT_EQ(data.size(), 2u);
    EXPECT_EQ(data[0]["team_id"].int_value(), 2);
    EXPECT_EQ(data[1]["team_id"].int_value(), 3);
    EXPECT_EQ(data[1]["leader_pos"].int_value(), 5);
}

// Team 3 is the highest ID, so a loop over 0 to 2 would miss it when flags are kept and when
// panels are closed.
TEST_F(TeamsFromOneEditTest, RenameKeepsTheLastTeamFlaggedAndBackClosesItsPanel) {
    openEditor();
    team(3)->setChangeFlag(true);
    decide(openPanel(), "New");
    ASSERT_EQ(server->pendingCount(), 1u);
    EXPECT_EQ(server->pending().data()["team_info"][0]["team_id"].int_value(), 1);
    // The answer rebuilds team 3 from the server's copy, with a clear flag.
    answerPending(Json::object{
        {"result_code", 0},
        {"result", Json::object{{"team_info",
                                 Json::object{{"using_team", 3},
                                              {"data", Json::array{
                                                           teamObject(1, "New", {1, 3, -1, -1, -1, -1, -1, -1, -1}, 0, 2),
                                                           teamObject(3, "Third", {-1, -1, -1, -1, 2, -1, -1, -1, -1}, 4, 8),
                                                       }}}}}}});
    runFrames(2);
    EXPECT_EQ(team(1)->getTeamName(), "New");
    EXPECT_EQ(shownTeam(), 1);
    EXPECT_TRUE(team(3)->getChangeFlag());

    // The panel of team 3 is the scene's 43 and 53; back closes it with the editor.
    ASSERT_TRUE(tapNamed("leftArrow"));
    runSeconds(0.3f);
    ASSERT_EQ(shownTeam(), 3);
    ASSERT_NE(openPanel(), nullptr);
    EXPECT_NE(menu->getChildByTag(53), nullptr);
    // Outside a mode, so a single back closes the panel and sends the flagged teams.
    const Json sent = leaveAndAnswer();
    EXPECT_EQ(menu->getChildByTag(43), nullptr);
    EXPECT_EQ(menu->getChildByTag(53), nullptr);
    EXPECT_NE(menu->getState(), MenuState::Chara_TeamEdit);
    const auto& data = sent["team_info"]["data"].array_items();
    // Team 3 is the only one sent. The rename of team 1 was accepted on its own and leaves no flag
    // behind, and the step to the left landed on team 3 directly.
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(data[0]["team_id"].int_value(), 3);
}

}  // namespace
}  // namespace menu_scene_test
