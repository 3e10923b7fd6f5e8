/*
 * Drives the friend screen and the accept page of a friend request by touch, then reads the
 * outcome from the nodes, the player's data and the test server. A test loads its friend entries
 * before opening a screen, and queues the server's answers before the tap that sends the request.
 * Pending requests are entries whose accepted flag is false, and they feed both the badge and the
 * request list. The last two tests split the result codes into those that end in a notice and
 * those that raise a retry question.
 */
#include <gtest/gtest.h>

#include "SocialTest.h"
#include "app/GameManager.h"
#include "data/UserData.h"
#include "engine/Touch.h"
#include "ui/MenuBadge.h"
#include "ui/WindowBase.h"

namespace menu_scene_test {
namespace {

class MenuFriendTest : public SocialTest {
protected:
    // Cell 2 is the entry that leads to the request list. A missing cell gives null here, so
    // callers assert on the badge itself.
    MenuBadge* requestsBadge() const {
        engine::Node* button = cell(2);
        return button != nullptr ? findNodeOfType<MenuBadge>(button) : nullptr;
    }
    // The accept page of the entry at position, reached from the request list.
    void openRequest(int position) {
        // The list is pushed over the friend screen so that going back from the accept page has a
        // list to land on.
        openFrom(MenuState::Friend, {MenuState::Friend_AcceptList});
        tap(centreOf(cell(position)));
        finishChange();
        ASSERT_EQ(menu->getState(), MenuState::Friend_Accept);
    }
    // The accept button opens a question first, and its yes sends the request. Any answer must
    // therefore be queued on the server before this is called.
    void accept() {
        ASSERT_TRUE(tapText("menu/friend/friend_accept/accept"));
        ASSERT_TRUE(tapWindowButton("yes"));
    }
    // Looked up by name under the menu on each call, and null while no question is open, so it can
    // serve as a wait condition.
    WindowBase* retryWindow() const {
        return dynamic_cast<WindowBase*>(menu->getChildByName("menu_retry_window"));
    }
};

TEST_F(MenuFriendTest, RequestsEntryCountsThePendingRequests) {
    struct Case {
        std::vector<FriendEntry> entries;
        bool shown;
        std::string number;
    };
    // Each inner brace sets the accepted flag and leaves favourite false. In the second case
    // entries 0, 2 and 3 are pending, hence the 3.
    const Case cases[] = {
        {{{true}, {true}}, false, ""},
        {{{false}, {true}, {false}, {false}}, true, "3"},
    };
    for (const Case& c : cases) {
        loadFriends(c.entries);
        openFrom(MenuState::Friend);
        MenuBadge* badge = requestsBadge();
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->isVisible(), c.shown);
        if (c.shown) {
            EXPECT_EQ(textsUnder(badge), std::vector<std::string>{c.number});
        }
        const engine::Size size = cell(2)->getContentSize();
        EXPECT_EQ(badge->getPosition(), engine::Vec2(size.width * 0.9f, size.height * 0.5f));
    }
    EXPECT_EQ(textsUnder(cell(0)), std::vector<std::string>{"menu/friend/friend_list"});
    EXPECT_EQ(menu->getMainMenu(), MainMenu::Friend);
}

// The first visit sets the tutorial flag and the second one reads it. Going through Home in
// between makes the friend screen open anew.
TEST_F(MenuFriendTest, HelpShowsOnTheFirstVisitOnly) {
    openFrom(MenuState::Friend);
    ASSERT_TRUE(runUntil([] { return shownWindow() != nullptr; }, "the help"));
    EXPECT_TRUE(UserData::getInstance().getBool("tutorial_friend", false));
    ASSERT_TRUE(tapWindowButton("close"));
    openFrom(MenuState::Home);
    openFrom(MenuState::Friend);
    // Gives an unwanted help window a full second to appear, since its absence can't be waited
    // for.
    runSeconds(1);
    EXPECT_EQ(shownWindow(), nullptr);
}

TEST_F(MenuFriendTest, EntriesLeadToTheirScreensAndBackGoesHome) {
    // With the flag set the help stays away and can't cover the cells about to be tapped.
    UserData::getInstance().setBool("tutorial_friend", true);
    const MenuState targets[] = {MenuState::Friend_List, MenuState::Friend_Search,
                                 MenuState::Friend_AcceptList};
    loadFriends({{true}, {false}});
    for (int entry = 0; entry < 3; ++entry) {
        openFrom(MenuState::Friend);
        tap(centreOf(cell(entry)));
        finishChange();
        EXPECT_EQ(menu->getState(), targets[entry]) << entry;
    }
    // Home lies under the friend screen here, so back must remove one history entry and leave Home
    // alone.
    openFrom(MenuState::Home, {MenuState::Friend});
    pressBack();
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Home);
    EXPECT_EQ(history(), std::vector<int>{static_cast<int>(MenuState::Home)});
}

TEST_F(MenuFriendTest, FriendCodesEndTheRequestBeforeOkAndOkGoesBack) {
    UserData::getInstance().setBool("tutorial_friend", true);
    struct Case {
        int code;
        std::vector<std::string> texts;
        // The viewed request is gone, in memory and as stored.
        bool dropped;
    };
    const std::string head = "menu/friend/friend_accept/not_friend_already/";
    // The texts run from the window's title or message down to its button. Codes 28 and 35 drop
    // the viewed request, while the other five keep it.
    const Case cases[] = {
        {28, {head + "head", head + "body", "ok"}, true},
        {35, {head + "head", head + "body", "ok"}, true},
        {29, {"menu/friend/friend_accept/already_friend", "ok"}, false},
        {37, {"menu/friend/friend_accept/request_already_received", "ok"}, false},
        {38, {"menu/friend/friend_search/send_request", "ok"}, false},
        {39, {"menu/friend/friend_accept/receiver_count_limit", "ok"}, false},
        {40, {"menu/friend/friend_accept/count_limit", "ok"}, false},
    };
    for (const Case& c : cases) {
        // Loaded again for each code, because a dropping case changes the list. Entry 50 is
        // accepted and takes no row among the requests.
        loadFriends({{true}, {false}, {false}});
        // The second row of requests is the entry 52.
        openRequest(1);
        server->answer("accept_friend_request", answerOf(c.code));
        accept();
        ASSERT_TRUE(runUntil([] { return shownWindow() != nullptr; }, "the notice")) << c.code;
        EXPECT_EQ(shownWindowTexts(), c.texts) << c.code;
        // Checked while the notice is still open: the request has to be over before ok is tapped,
        // not as a result of it.
        EXPECT_EQ(menu->getIndicatorCount(), 0) << c.code;
        EXPECT_EQ(GameManager::getInstance().getAPIName(), "") << c.code;
        const std::vector<std::pair<int, bool>> kept = {{50, true}, {51, false}, {52, false}};
        const std::vector<std::pair<int, bool>> dropped = {{50, true}, {51, false}};
        EXPECT_EQ(friendList(), c.dropped ? dropped : kept) << c.code;
        if (c.dropped) {
            EXPECT_EQ(storedFriendList(), dropped) << c.code;
        }
        ASSERT_TRUE(tapWindowButton("ok"));
        finishChange();
        EXPECT_EQ(menu->getState(), MenuState::Friend_AcceptList) << c.code;
    }
}

TEST_F(MenuFriendTest, OtherCodesAskToRetryAndNoGoesBackAndFreesTheQueue) {
    UserData::getInstance().setBool("tutorial_friend", true);
    loadFriends({{false}});
    openRequest(0);
    // Two answers, one for the first send and one for the repeat that yes causes.
    server->answer("accept_friend_request", answerOf(99));
    server->answer("accept_friend_request", answerOf(99));
    accept();
    ASSERT_TRUE(runUntil([this] { return retryWindow() != nullptr; }, "the retry question"));
    // The indicator stays up during the question, because the request isn't finished until it
    // succeeds or is given up.
    EXPECT_EQ(menu->getIndicatorCount(), 1);
    // Yes sends the same request again, into the same poll.
    ASSERT_TRUE(tapVisible(retryWindow()->getButton(0), "yes"));
    ASSERT_TRUE(runUntil([this] { return retryWindow() != nullptr; }, "the second question"));
    EXPECT_EQ(sentCount("accept_friend_request"), 2);
    ASSERT_TRUE(tapVisible(retryWindow()->getButton(1), "no"));
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Friend_AcceptList);
    EXPECT_EQ(menu->getIndicatorCount(), 0);
    EXPECT_EQ(GameManager::getInstance().getAPIName(), "");
    // Giving up leaves the entry pending, so the player can accept it later.
    EXPECT_EQ(friendList(), (std::vector<std::pair<int, bool>>{{50, false}}));
}

}  // namespace
}  // namespace menu_scene_test
