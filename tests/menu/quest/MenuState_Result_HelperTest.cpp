/*
 * Tests the page about the quest's helper, which has a guest and a friend form. The guest form
 * asks whether to send a friend request: no leads home, while yes sends it and then shows either a
 * message window or the menu's retry window. The friend form has only an OK button. In both,
 * holding the helper's row opens the helper's details. The fixture sets the helper and the result
 * first, then changes straight to the page, and the tests read the outcome from the menu, the
 * server and UserData.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ResultScreenTest.h"
#include "app/GameManager.h"
#include "app/SceneBase.h"
#include "data/FriendData.h"
#include "data/TeamData.h"
#include "data/UserData.h"
#include "menu/chara_view/MenuFriendWindow.h"
#include "menu/quest/MenuStateBase_ResultHelper.h"
#include "ui/WindowBase.h"

namespace menu_scene_test {
namespace {

using json11::Json;

// The follow-up pages after a quest whose battle earned 15 friend points (the player holds 120).
class MenuState_Result_HelperTest : public ResultScreenTest {
protected:
    // The helper's kind decides the page. A failed assertion in here leaves only this function, so
    // the calling test still goes on.
    void open(CharaOwnerType helper, int index = 0) {
        useHelper(helper, index);
        giveResult(Json::object{{"friend_point", 15}});
        ASSERT_NE(enterMenu(MenuScene::Flag::FromLogin), nullptr);
        const MenuState page =
            helper == CharaOwnerType::Guest ? MenuState::Result_Guest : MenuState::Result_Friend;
        // Reset makes this page the only history entry, so the checks below see 76 for the guest
        // page or 77 for the friend page at the front.
        change(MenuStateHistory::Reset, page);
        ASSERT_EQ(menu->getState(), page);
    }
    // Searched for on each call, so it finds the new row after the page has been entered again.
    engine::Node* row() const {
        return frame()->getChildByName(MenuStateBase_ResultHelper::kHelperRowName);
    }
    // Presses 40 below the row's position and does not release, so the finger stays down until the
    // test calls touchEnded(). The position belongs to the parent's space and is converted through
    // the parent. Sixteen frames are too few for a long press, seventeen are enough.
    void holdRow(int frames) {
        touchBegan(
            row()->getParent()->convertToWorldSpace(row()->getPosition() - engine::Vec2(0, 40)));
        runFrames(frames);
    }
    // The menu's retry question, which stands outside the window queue.
    bool tapRetryButton(int index) {
        // The cast gives null both when the window is absent and when the node is of another type.
        // Button 0 sends again, button 1 gives up.
        auto* window = dynamic_cast<WindowBase*>(menu->getChildByName("menu_retry_window"));
        if (window == nullptr) {
            ADD_FAILURE() << "no retry window";
            return false;
        }
        return tapVisible(window->getButton(index), "the retry window's button");
    }
    bool indicatorShown() const { return menu->getIndicatorCount() > 0; }
    bool blockerShown() const { return menu->getChildByName(SceneBase::kDisablerName) != nullptr; }
};

TEST_F(MenuState_Result_HelperTest, GuestPageShowsTheGuestPlainlyAndTheFriendPoints) {
    open(CharaOwnerType::Guest);
    EXPECT_EQ(menu->getHeaderState(), MenuScene::HeaderState::Full);
    EXPECT_EQ(menu->getFooterState(), MenuScene::FooterState::Hidden);
    ASSERT_NE(row(), nullptr);
    EXPECT_NE(findNodeByText("GUEST"), nullptr);
    EXPECT_NE(findNodeByText("G0", row()), nullptr);
    // The two numbers are shown as they stand: the 15 earned are not added to the 120 held.
    EXPECT_NE(findNodeByText("GUEST GAVE 15, NOW 120"), nullptr);
    // The guest's details are prepared on entry.
    EXPECT_EQ(menu->getSelectedCharaID(), 103);
    EXPECT_EQ(menu->getSelectedCharaLv(), 5);
    pressBack();
    runFrames(2);
    EXPECT_EQ(menu->getState(), MenuState::Result_Guest);

    // The answer no leaves without a request, which the count of zero below confirms.
    ASSERT_TRUE(tapText("いいえ"));
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Home);
    EXPECT_EQ(history(), std::vector<int>{1});
    const std::vector<std::string> names = server->receivedNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "send_friend_request"), 0);
}

TEST_F(MenuState_Result_HelperTest, LongPressOnTheGuestOpensItsDetailsPressBesideItDoesNot) {
    open(CharaOwnerType::Guest);
    // Twenty frames would be enough for a long press, so only the place of this press can be why
    // nothing opens.
    touchBegan(engine::Vec2(40, 40));
    runFrames(20);
    touchEnded(engine::Vec2(40, 40));
    runFrames(2);
    EXPECT_EQ(menu->getState(), MenuState::Result_Guest);

    holdRow(16);
    EXPECT_EQ(soundCount("mn_m00"), 0);
    // The seventeenth frame triggers the long press while the finger is still down.
    runFrames(1);
    EXPECT_EQ(soundCount("mn_m00"), 1);
    finishChange();
    // A guest is opened by character id and level, whereas a friend is opened by its place in the
    // friend list.
    EXPECT_EQ(menu->getState(), MenuState::Chara_Common_CharaDetailsByCharaIDWithLevel);
    EXPECT_EQ(history(), (std::vector<int>{76, 50}));
}

TEST_F(MenuState_Result_HelperTest, FriendOkLeadsHomeThoughTheRowListensToEveryPress) {
    open(CharaOwnerType::Friend);
    ASSERT_TRUE(tapText("OK"));
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Home);
}

TEST_F(MenuState_Result_HelperTest, FriendLongPressOpensTheHelperDetailsOfItsListPlace) {
    // Registers the badge's frame, so that a badge using it could be recognised by the search
    // below.
    addFrames({"mui010202_01.png"});
    open(CharaOwnerType::Friend, 1);
    EXPECT_NE(findNodeByText("FRIEND", contents()), nullptr);
    // A friend too is shown in the guest look, without the friend badge.
    std::function<bool(const engine::Node*)> hasBadge = [&](const engine::Node* node) {
        // Searches the node and its descendants, stopping at the first match. The lambda calls
        // itself, which is why it is held in a std::function.
        if (frameNameOf(node, {"mui010202_01.png"}) == "mui010202_01.png")
            return true;
        for (const engine::Node* child : node->getChildren()) {
            if (hasBadge(child))
                return true;
        }
        return false;
    };
    EXPECT_FALSE(hasBadge(row()));
    EXPECT_NE(findNodeByText("FRIEND GAVE 15, NOW 120"), nullptr);
    EXPECT_NE(findNodeByText("F1", row()), nullptr);
    pressBack();
    runFrames(2);
    EXPECT_EQ(menu->getState(), MenuState::Result_Friend);
    holdRow(17);
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Home_HelperDetails);
    EXPECT_EQ(menu->getSelectedCharaIndex(), 1);
    EXPECT_EQ(menu->getSelectedCharaOwnerType(), CharaOwnerType::Friend);
    EXPECT_EQ(history(), (std::vector<int>{77, 18}));
}

TEST_F(MenuState_Result_HelperTest, FriendNoLongerListedOpensTheFirstFriendOrNothing) {
    // The helper's record, kept by the team, is no longer in the friend list.
    UserData& user = UserData::getInstance();
    // Cell 8 is the helper's cell. The record is placed by hand instead of through open(), so that
    // user 800 is in the team without being in the friend list.
    user.getSelectedBattleTeam()->setChara(
        CellPosition(8),
        FriendData::create(Json::object{{"id", 60}, {"chara_id", 42}, {"user_id", 800}}));
    giveResult(Json::object{{"friend_point", 15}});
    ASSERT_NE(enterMenu(MenuScene::Flag::FromLogin), nullptr);
    // A leftover index of 5 shows that the page really chooses 0 and does not just keep the old
    // selection.
    menu->setSelectedCharaIndex(5);
    change(MenuStateHistory::Reset, MenuState::Result_Friend);
    holdRow(17);
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Home_HelperDetails);
    EXPECT_EQ(menu->getSelectedCharaIndex(), 0);
    // Lifts the finger that holdRow() left down, before the row is pressed again.
    touchEnded(engine::Vec2(40, 40));

    // With no friend left at all there is nothing to open.
    user.initCharaList(CharaOwnerType::Friend);
    change(MenuStateHistory::Reset, MenuState::Result_Friend);
    // Well past the seventeen frames that would otherwise open the details.
    holdRow(30);
    runFrames(2);
    EXPECT_EQ(menu->getState(), MenuState::Result_Friend);
}

// A result code that the page answers with a message of its own instead of the retry window.
struct AnswerCase {
    int code;
    std::string message;
    // Whether the user data in the answer is taken over, which turns the player's 120 friend
    // points into 999.
    bool applied;
};

class MenuState_Result_GuestAnswerTest : public MenuState_Result_HelperTest,
                                         public testing::WithParamInterface<AnswerCase> {};

TEST_P(MenuState_Result_GuestAnswerTest, AnswerIsReportedThenTheWindowLeadsHome) {
    const AnswerCase& c = GetParam();
    open(CharaOwnerType::Guest);
    ASSERT_TRUE(tapText("はい"));
    runFrames(1);
    EXPECT_TRUE(indicatorShown());
    ASSERT_EQ(server->lastReceived().apiName, "send_friend_request");
    // The request carries only the guest's user id.
    EXPECT_EQ(server->lastReceived().data(), Json(Json::object{{"user_id", 900}}));
    // The same user data comes with each code, so the points held afterwards show whether the page
    // applied it.
    answerPending(
        Json::object{{"result_code", c.code},
                     {"result", Json::object{{"user_info", Json::object{{"friend_point", 999}}}}}});
    runFrames(2);
    EXPECT_FALSE(indicatorShown());
    EXPECT_TRUE(blockerShown());
    EXPECT_EQ(shownWindowTexts(), (std::vector<std::string>{c.message, "OK"}));
    EXPECT_EQ(shownWindowButtons(), std::vector<std::string>{"OK"});
    EXPECT_EQ(UserData::getInstance().getFriendPoint(), c.applied ? 999 : 120);
    // The page stays until the window's OK is tapped; the answer alone does not lead home.
    EXPECT_EQ(menu->getState(), MenuState::Result_Guest);

    ASSERT_TRUE(tapWindowButton("OK"));
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Home);
    EXPECT_FALSE(blockerShown());
}

// Code 38 shows the same text as success but leaves the stored points alone; only code 0 applies
// the data.
INSTANTIATE_TEST_SUITE_P(
    Codes, MenuState_Result_GuestAnswerTest,
    testing::Values(AnswerCase{0, "SENT", true}, AnswerCase{29, "ALREADY", false},
                    AnswerCase{37, "WAITING", false}, AnswerCase{38, "SENT", false},
                    AnswerCase{39, "THEIRS FULL", false}, AnswerCase{40, "YOURS FULL", false}),
    [](const testing::TestParamInfo<AnswerCase>& info) {
        return "Code" + std::to_string(info.param.code);
    });

TEST_F(MenuState_Result_HelperTest, OtherCodesOfferARetryWhoseNoLeadsHome) {
    open(CharaOwnerType::Guest);
    ASSERT_TRUE(tapText("はい"));
    runFrames(1);
    // Code 41 has no message of its own, so the menu's retry window appears.
    answerPending(Json::object{{"result_code", 41}});
    runFrames(2);
    ASSERT_TRUE(tapRetryButton(0));
    runFrames(2);
    const std::vector<std::string> names = server->receivedNames();
    // The first request and its retry. The second refusal brings the window back, so the player
    // can retry or give up each time.
    EXPECT_EQ(std::count(names.begin(), names.end(), "send_friend_request"), 2);
    answerPending(Json::object{{"result_code", 41}});
    runFrames(2);
    ASSERT_TRUE(tapRetryButton(1));
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Home);
    EXPECT_FALSE(indicatorShown());
    EXPECT_EQ(GameManager::getInstance().getAPIName(), "");
}

}  // namespace
}  // namespace menu_scene_test
