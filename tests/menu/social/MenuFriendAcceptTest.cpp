/*
 * Drives the screens for incoming friend requests from the list through a single request to the
 * decision, against a test server whose answers are set by each test. A test loads friend entries,
 * opens a request by its row, presses accept or reject and answers the confirmation. It then looks
 * at the notice, the screen returned to, the data sent and the friend list, both in memory and as
 * stored. Entries get IDs from 50 upward in the order they are loaded, and rows count just those
 * not yet accepted, so a row and a list index can differ.
 */
#include <gtest/gtest.h>

#include "SocialTest.h"
#include "app/GameManager.h"
#include "data/UserData.h"

namespace menu_scene_test {
namespace {

constexpr const char* kAccept = "accept_friend_request";
constexpr const char* kReject = "reject_friend_request";

class MenuFriendAcceptTest : public SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        UserData::getInstance().setBool("tutorial_friend", true);
    }
    // Row 0 is the first entry not yet accepted. The final ASSERT ends this helper alone, not the
    // test that calls it.
    void openRequest(int row) {
        openFrom(MenuState::Friend, {MenuState::Friend_AcceptList});
        tap(centreOf(cell(row)));
        finishChange();
        ASSERT_EQ(menu->getState(), MenuState::Friend_Accept);
    }
    // Taps the button, answers the confirmation and lets the answer come.
    void decide(const std::string& button, const std::string& answer) {
        ASSERT_TRUE(tapText(button));
        ASSERT_TRUE(tapWindowButton(answer));
        settle();
    }
    using Friends = std::vector<std::pair<int, bool>>;
};

TEST_F(MenuFriendAcceptTest, WithoutRequestsTheListShowsANoticeAndGoesBack) {
    // One accepted friend and no open request: for this screen the list is empty.
    loadFriends({{true}});
    openFrom(MenuState::Friend, {MenuState::Friend_AcceptList});
    ASSERT_TRUE(runUntil([] { return shownWindow() != nullptr; }, "the notice"));
    EXPECT_EQ(shownWindowTexts(),
              (std::vector<std::string>{"menu/friend/friend_accept/no_friend_request", "ok"}));
    ASSERT_TRUE(tapWindowButton("ok"));
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Friend);
}

TEST_F(MenuFriendAcceptTest, TapOpensTheRequestAndATouchEndingElsewhereNothing) {
    loadFriends({{true}, {false}});
    openFrom(MenuState::Friend, {MenuState::Friend_AcceptList});
    touchBegan(centreOf(cell(0)));
    // The touch ends 400 points above the row it began on, so it must not count as a tap.
    touchEnded(centreOf(cell(0)) + engine::Vec2(0, 400));
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Friend_AcceptList);
    tap(centreOf(cell(0)));
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Friend_Accept);
    // The selection is an index into the whole friend list: the request in row 0 is the second
    // entry, after the accepted friend.
    EXPECT_EQ(menu->getSelectedCharaIndex(), 1);
    EXPECT_EQ(menu->getSelectedCharaOwnerType(), CharaOwnerType::Friend);
    // A single sound for both touches shows that the stray one was silent.
    EXPECT_EQ(soundCount("mn_m00"), 1);
    EXPECT_NE(findNodeByText("F1", contents()), nullptr);
    EXPECT_NE(findNodeByText("ID 500.000.001", contents()), nullptr);
}

TEST_F(MenuFriendAcceptTest, AcceptAndRejectDropTheRequestStoredAndGoBack) {
    struct Case {
        const char* button;
        const char* api;
        const char* doneText;
    };
    const Case cases[] = {
        {"menu/friend/friend_accept/accept", kAccept, "menu/friend/friend_accept/accepted"},
        {"menu/friend/friend_accept/denial", kReject, "menu/friend/friend_accept/denied"},
    };
    for (const Case& c : cases) {
        // Loaded anew each round, since the round before dropped a request.
        loadFriends({{true}, {false}, {false}});
        openRequest(0);
        // The answer carries no friend block: the stored list must drop the request itself.
        server->answer(c.api, answerOf(0));
        decide(c.button, "yes");
        ASSERT_TRUE(runUntil([] { return shownWindow() != nullptr; }, "the notice")) << c.api;
        EXPECT_EQ(server->lastReceived().data(),
                  json11::Json(json11::Json::object{
                      {"friend_info", json11::Json::object{{"id", 51}}}}))
            << c.api;
        EXPECT_EQ(shownWindowTexts(), (std::vector<std::string>{c.doneText, "ok"})) << c.api;
        // Each pair holds an entry's ID and whether it is accepted. Row 0 was 51, so 50 and 52
        // remain.
        const Friends left = {{50, true}, {52, false}};
        EXPECT_EQ(friendList(), left) << c.api;
        // The stored copy is checked as well, or the request could come back when the list is
        // loaded from it.
        EXPECT_EQ(storedFriendList(), left) << c.api;
        ASSERT_TRUE(tapWindowButton("ok"));
        finishChange();
        EXPECT_EQ(menu->getState(), MenuState::Friend_AcceptList) << c.api;
        // One request is left and fills row 0, so there is no row 1.
        EXPECT_EQ(cell(1), nullptr) << c.api;
    }
}

TEST_F(MenuFriendAcceptTest, NoInTheConfirmationSendsNothing) {
    loadFriends({{false}});
    openRequest(0);
    decide("menu/friend/friend_accept/accept", "no");
    // Works on the same screen as the line above, which shows that a "no" leaves the request open
    // for another decision.
    decide("menu/friend/friend_accept/denial", "no");
    EXPECT_EQ(menu->getState(), MenuState::Friend_Accept);
    EXPECT_EQ(sentCount(kAccept) + sentCount(kReject), 0);
}

TEST_F(MenuFriendAcceptTest, FullFriendListRefusesTheAcceptButNotTheReject) {
    loadFriends({{true}, {false}});
    // One accepted friend already fills a list of one.
    UserData::getInstance().setMaxFriend(1);
    openRequest(0);
    decide("menu/friend/friend_accept/accept", "yes");
    EXPECT_EQ(shownWindowTexts(),
              (std::vector<std::string>{"menu/friend/friend_accept/count_limit", "ok"}));
    // The refusal comes before anything is sent, so the server never sees the accept.
    EXPECT_EQ(sentCount(kAccept), 0);
    ASSERT_TRUE(tapWindowButton("ok"));
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Friend_AcceptList);

    // The refusal dropped nothing, so the same request is still in row 0 and can be rejected.
    tap(centreOf(cell(0)));
    finishChange();
    server->answer(kReject, answerOf(0));
    decide("menu/friend/friend_accept/denial", "yes");
    EXPECT_EQ(sentCount(kReject), 1);
}

TEST_F(MenuFriendAcceptTest, AnswerActsOnTheEntrySentWhenTheListMovedMeanwhile) {
    loadFriends({{true}, {false}, {false}});
    // The requests are 51 and 52, so row 1 is 52, at index 2 of the list.
    openRequest(1);
    ASSERT_TRUE(tapText("menu/friend/friend_accept/accept"));
    // No answer has been set for this request, so it stays pending until answerPending below.
    ASSERT_TRUE(tapWindowButton("yes"));
    // A friend block arriving meanwhile moves the viewed request to another place.
    json11::Json::array records;
    // After the reload the open requests are 52 and 51, in that order: both row 1 and index 2 now
    // belong to 51.
    for (int id : {52, 50, 51})
        records.push_back(json11::Json::object{{"id", id},
                                               {"user_id", 500000000 + id},
                                               {"chara_id", 102},
                                               {"user_name", "F"},
                                               {"accepted", id == 50}});
    UserData::getInstance().initCharaList(CharaOwnerType::Friend);
    loadPlayerData(answerOf(0, {{"friend_info", json11::Json::object{{"data", records}}}}));
    // 28 is a code that drops the entry. Going by the old row or index would remove 51 and keep
    // 52.
    answerPending(answerOf(28));
    settle();
    // The request sent was 52; the row tapped now holds 51.
    EXPECT_EQ(friendList(), (Friends{{50, true}, {51, false}}));
}

}  // namespace
}  // namespace menu_scene_test
