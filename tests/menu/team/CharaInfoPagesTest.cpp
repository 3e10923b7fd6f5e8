/*
 * Takes the two info pages through a player's steps and checks when each one talks to the server.
 * On the team page, the button puts the character in the cell at once and marks the team, and the
 * editor appears after "change_team" is accepted. On the box page, a lock toggle changes the data
 * and marks the team in use, and the lock is sent when the page is left, by Back or by the details
 * button. The team's change flag is thus what both pages go by when they decide whether leaving
 * needs a request.
 */
#include <gtest/gtest.h>

#include "CharaPagesTest.h"
#include "data/CellPosition.h"
#include "data/CharaData.h"
#include "data/TeamData.h"
#include "data/UserData.h"
#include "menu/chara_view/MenuStateTemplate_CharaInfo.h"
#include "menu/team/MenuCharaProtectLock.h"
#include "menu/team/MenuCharaTitleDecoration.h"

#include <string>
#include <vector>

namespace menu_scene_test {
namespace {

namespace lock = MenuCharaProtectLock;

class CharaInfoPagesTest : public CharaPagesTest {
protected:
    // The team editor, the picker for cell, and the info page of the box character at
    // position, as a player reaches it.
    void openTeamInfo(int cell, int position) {
        // Starting with Reset drops whatever history an earlier case left, so the stack is 26, 27,
        // 28 once the info page is open. The cell is chosen before the picker opens and the
        // character before the info page does.
        change(MenuStateHistory::Reset, MenuState::Chara_TeamEdit);
        menu->setSelectedCharaPos(cell);
        change(MenuStateHistory::Push, MenuState::Chara_TeamEdit_CharaSelect);
        menu->setSelectedCharaIndex(position);
        menu->setSelectedCharaOwnerType(CharaOwnerType::Player);
        change(MenuStateHistory::Push, MenuState::Chara_TeamEdit_CharaInfo);
        ASSERT_EQ(menu->getState(), MenuState::Chara_TeamEdit_CharaInfo);
    }
    engine::Node* charaWindow() const {
        // Searched in two steps, by tag and then by name; a page without the body gives null
        // instead of a crash.
        engine::Node* body = contents()->getChildByTag(MenuStateTemplate_CharaInfo::kBodyTag);
        return body != nullptr ? body->getChildByName(MenuStateTemplate_CharaInfo::kCharaWindowName)
                               : nullptr;
    }
    TeamData* team() const { return UserData::getInstance().getTeam(0); }
    int protectRequests() const { return requestsNamed(lock::kApiName); }
};

TEST_F(CharaInfoPagesTest, TheTeamInfoPageNamesTheCharacterUnderItsButton) {
    openTeamInfo(4, 2);
    // Position 2 holds chara ID 103, so the number proves that the picker's selection reached the
    // page. Unlike the box info page, this one has no lock picture.
    EXPECT_EQ(textOf(titleBar()->getChildByName(MenuCharaTitleDecoration::kNumberName)), "NO.103");
    EXPECT_NE(findNodeByText("Put in team", contents()), nullptr);
    EXPECT_NE(charaWindow(), nullptr);
    EXPECT_EQ(lockPicture(), nullptr);
}

TEST_F(CharaInfoPagesTest, PlacingFillsTheCellAndTheEditorShowsOnceTheTeamIsAccepted) {
    struct Case {
        const char* name;
        int cell;
        TeamData::Type before;
        TeamData::Type after;
    };
    const Case cases[] = {
        {"an empty cell becomes a member", 4, TeamData::Type::Empty, TeamData::Type::Member},
        {"the leader's cell stays the leader's", 0, TeamData::Type::Leader, TeamData::Type::Leader},
        {"a member's cell stays a member's", 1, TeamData::Type::Member, TeamData::Type::Member},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reloaded for each case, because placing overwrites a cell: the leader is back in cell 0,
        // a member in cell 1, and cell 4 is empty.
        loadTeam({1, 2});
        const int sent = requestsNamed("change_team");
        ASSERT_EQ(team()->getType(CellPosition(c.cell)), c.before);
        openTeamInfo(c.cell, 2);
        const int taps = soundCount("mn_m00");
        ASSERT_TRUE(tapText("Put in team", contents()));
        EXPECT_EQ(soundCount("mn_m00"), taps + 1) << "the button's own sound only";
        // The role belongs to the cell, not to the character: an empty cell turns into a member's,
        // while cell 0 remains the leader's whoever is put there.
        EXPECT_EQ(team()->getType(CellPosition(c.cell)), c.after);
        // Compared by pointer: the cell refers to the very record in the box.
        EXPECT_EQ(team()->getChara(c.cell), boxChara(2));
        EXPECT_TRUE(team()->getChangeFlag());

        // The team is already changed locally at this point; the request follows within the frames
        // run here.
        ASSERT_TRUE(
            runUntil([&] { return requestsNamed("change_team") == sent + 1; }, "the team request"));
        const json11::Json body = server->lastReceived().data();
        EXPECT_EQ(body["team_info"]["using_team"].int_value(), 0);
        ASSERT_EQ(body["team_info"]["data"].array_items().size(), 1u);
        // The list is indexed by cell and holds unique IDs, so position 2 appears as 3.
        EXPECT_EQ(body["team_info"]["data"][0]["id"][c.cell].int_value(), 3);
        // Runs on without an answer to show that the page stays until the server accepts.
        runFrames(5);
        EXPECT_EQ(menu->getState(), MenuState::Chara_TeamEdit_CharaInfo);

        answerPending(json11::Json::object{{"result_code", 0}});
        finishChange();
        EXPECT_EQ(menu->getState(), MenuState::Chara_TeamEdit);
        // The info page and the picker are both gone from the history, so Back from the editor
        // does not lead to them.
        EXPECT_EQ(history(), std::vector<int>{26});
        // The character that left the cell stays in the box.
        EXPECT_EQ(UserData::getInstance().getCharaCount(CharaOwnerType::Player), 3);
    }
}

TEST_F(CharaInfoPagesTest, ALongPressOnTheCharacterOpensItsDetailsOnTheSeventeenthFrame) {
    openTeamInfo(4, 2);
    const engine::Vec2 point = centreOf(charaWindow());

    // A release before the 17th frame opens nothing.
    touchBegan(point);
    runFrames(15);
    touchEnded(point);
    // A second more, so that a press still being timed after the release would be noticed.
    runSeconds(1);
    EXPECT_EQ(menu->getState(), MenuState::Chara_TeamEdit_CharaInfo);

    const int taps = soundCount("mn_m00");
    touchBegan(point);
    // The boundary, frame by frame: after 16 frames no change has begun, and the 17th starts it
    // with the finger still down. The release that follows must not disturb the change.
    runFrames(16);
    EXPECT_FALSE(menu->getChangingSceneFlag());
    runFrames(1);
    EXPECT_TRUE(menu->getChangingSceneFlag());
    EXPECT_EQ(soundCount("mn_m00"), taps + 1);
    touchEnded(point);
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Chara_TeamEdit_CharaDetails);
    // The details page, 29, is pushed above the info page, 28, so Back can return there. Looking
    // at the details places nobody, hence no team request.
    EXPECT_EQ(history(), (std::vector<int>{26, 27, 28, 29}));
    EXPECT_EQ(menu->getSelectedCharaIndex(), 2);
    EXPECT_EQ(requestsNamed("change_team"), 0);
}

TEST_F(CharaInfoPagesTest, BackFromTheTeamInfoPageSendsOnlyAnEarlierMark) {
    openTeamInfo(4, 2);
    pressBack();
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Chara_TeamEdit_CharaSelect);
    EXPECT_EQ(requestsNamed("change_team"), 0);
    // Choosing a character in the picker does not fill the cell; that takes the button on the info
    // page.
    EXPECT_EQ(team()->getType(CellPosition(4)), TeamData::Type::Empty);

    // The picker is on show again with its selections unchanged, so one push is enough to get
    // back. The mark is set by hand once the page is open.
    change(MenuStateHistory::Push, MenuState::Chara_TeamEdit_CharaInfo);
    team()->setChangeFlag(true);
    pressBack();
    // The marked team goes out before the picker returns, although the button was not touched.
    ASSERT_TRUE(runUntil([this] { return requestsNamed("change_team") == 1; }, "the team request"));
    answerPending(json11::Json::object{{"result_code", 0}});
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Chara_TeamEdit_CharaSelect);
}

TEST_F(CharaInfoPagesTest, TogglingOnTheBoxInfoPageSendsNothingUntilItIsLeft) {
    openPage(MenuState::Chara_Box_CharaInfo, 0);
    EXPECT_EQ(lockShown(), "unlocked");
    EXPECT_EQ(textOf(titleBar()->getChildByName(MenuCharaTitleDecoration::kNumberName)), "NO.101");
    // Cleared first, so that the true expected after the touch can come from the touch alone.
    team()->setChangeFlag(false);

    const int sets = soundCount("mn_m00");
    touchLock();
    EXPECT_EQ(soundCount("mn_m00"), sets + 1);
    EXPECT_TRUE(boxChara(0)->getLockFlag());
    EXPECT_TRUE(team()->getChangeFlag()) << "the team in use marks the page as changed";
    runFrames(8);
    EXPECT_EQ(lockShown(), "locked");

    // Unlocking has a sound of its own: mn_m00 is played when the lock is set and mn_m01 when it
    // is cleared.
    const int clears = soundCount("mn_m01");
    touchLock();
    EXPECT_EQ(soundCount("mn_m01"), clears + 1);
    EXPECT_FALSE(boxChara(0)->getLockFlag());
    runFrames(8);
    EXPECT_EQ(lockShown(), "unlocked");
    // Two toggles and still no request or cover, where a details page would have sent the first
    // one at once.
    EXPECT_EQ(protectRequests(), 0);
    EXPECT_FALSE(covered());

    // Back to its start, and still sent on leaving, with the flag as it stands.
    pressBack();
    ASSERT_TRUE(runUntil([this] { return protectRequests() == 1; }, "the leaving request"));
    EXPECT_FALSE(protectSent(0));
    EXPECT_EQ(server->lastReceived().data()["chara_info"][0]["id"].int_value(), 1);
    EXPECT_TRUE(menu->getIndicatorCount() > 0);
    // Refused once, then accepted on the retry, which makes two requests in all. The box opens
    // after the second answer.
    answerPending(protectAnswer(16));
    ASSERT_TRUE(retry());
    answerPending(protectAnswer(0));
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Chara_Box);
    EXPECT_EQ(protectRequests(), 2);
}

TEST_F(CharaInfoPagesTest, TheBoxInfoButtonOpensTheDetailsAfterAnyToggleIsSent) {
    // Marked before the page opens, so that entry has something to clear. With the mark gone, the
    // Details button changes pages without a request.
    UserData::getInstance().getTeam(0)->setChangeFlag(true);
    openPage(MenuState::Chara_Box_CharaInfo, 1);
    EXPECT_FALSE(team()->getChangeFlag()) << "entry clears every mark";
    ASSERT_TRUE(tapText("Details", contents()));
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Chara_Box_CharaDetails);
    EXPECT_EQ(protectRequests(), 0);

    // Back on the info page, a toggle is sent before the details page opens.
    pressBack();
    finishChange();
    ASSERT_EQ(menu->getState(), MenuState::Chara_Box_CharaInfo);
    // The toggle marks the team again, so the same button now has to send the lock first.
    touchLock();
    ASSERT_TRUE(tapText("Details", contents()));
    ASSERT_TRUE(runUntil([this] { return protectRequests() == 1; }, "the leaving request"));
    EXPECT_TRUE(protectSent(0));
    // The page holds while the request is unanswered; the details page opens after acceptance and
    // shows the lock that was just sent.
    runFrames(5);
    EXPECT_EQ(menu->getState(), MenuState::Chara_Box_CharaInfo);
    answerPending(protectAnswer(0));
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Chara_Box_CharaDetails);
    EXPECT_EQ(lockShown(), "locked");
}

}  // namespace
}  // namespace menu_scene_test
