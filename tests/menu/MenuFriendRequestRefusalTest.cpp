/*
 * Checks the button that refuses all pending friend requests at once, from its look to the stored
 * list afterwards. Tests load friends as a list of accepted flags, open the box screen, tap the
 * button and answer the question. A yes sends the request to the scripted server; success removes
 * the pending entries, while a failure brings up the retry window. The outcome is read as pairs of
 * user ID and accepted flag, from the data in memory and from the saved copy.
 */
#include <gtest/gtest.h>

#include "CharaGridTest.h"
#include "app/GameManager.h"
#include "data/FriendData.h"
#include "data/UserData.h"
#include "engine/ui/Widget.h"
#include "ui/WindowBase.h"

#include <algorithm>
#include <string>
#include <vector>

namespace menu_scene_test {
namespace {

constexpr const char* kApi = "remove_all_friend_request";

class MenuFriendRequestRefusalTest : public CharaGridTest {
protected:
    void SetUp() override {
        CharaGridTest::SetUp();
        gridScript.mode = 0x200;
    }
    // The label has no tap handling of its own to test; its parent is the button. Null when the
    // text is not on the screen.
    engine::ui::Widget* refuseButton() const {
        engine::Node* label = findNodeByText("一括拒否", contents());
        return label != nullptr ? dynamic_cast<engine::ui::Widget*>(label->getParent()) : nullptr;
    }
    // Searches the whole list of received requests, since others may have been sent as well.
    bool sent() const {
        const std::vector<std::string> names = server->receivedNames();
        return std::find(names.begin(), names.end(), kApi) != names.end();
    }
    // The user IDs of the friend list, and whether each is accepted, as stored.
    static std::vector<std::pair<int, bool>> friendList() {
        std::vector<std::pair<int, bool>> list;
        UserData& user = UserData::getInstance();
        for (int i = 0; i < user.getCharaCount(CharaOwnerType::Friend); ++i) {
            const auto* record =
                dynamic_cast<FriendData*>(user.getChara(i, CharaOwnerType::Friend));
            list.emplace_back(record->getUserID(), record->getAccepted());
        }
        return list;
    }
    // Gives the saved list the same shape as friendList(), so both can be compared with one
    // expected value. Text that does not parse gives an empty list, because json11 then returns a
    // null value without items.
    static std::vector<std::pair<int, bool>> storedFriendList() {
        std::string error;
        std::vector<std::pair<int, bool>> list;
        // The class name is needed: the variable being declared is also called stored and hides
        // the inherited function within its own initializer.
        const json11::Json stored = json11::Json::parse(ScreenTest::stored("friend_info"), error);
        for (const json11::Json& record : stored["data"].array_items())
            list.emplace_back(record["user_id"].int_value(), record["accepted"].bool_value());
        return list;
    }
};

TEST_F(MenuFriendRequestRefusalTest, ButtonIsGreyAndDisabledWithoutPendingRequests) {
    struct Case {
        std::vector<bool> accepted;
        bool enabled;
    };
    // No friends at all, accepted friends alone, and one pending request among them: a single
    // pending entry is enough to enable the button.
    const Case cases[] = {
        {{}, false},
        {{true, true}, false},
        {{true, false}, true},
    };
    for (const Case& c : cases) {
        loadFriends(c.accepted);
        open(MenuState::Chara_Box);
        engine::ui::Widget* button = refuseButton();
        ASSERT_NE(button, nullptr) << c.accepted.size();
        EXPECT_EQ(button->isEnabled(), c.enabled) << c.accepted.size();
        EXPECT_EQ(button->getColor(),
                  c.enabled ? engine::Color3B::WHITE : engine::Color3B(127, 127, 127))
            << c.accepted.size();
        const engine::Rect bar = titleBar()->getBoundingBox();
        // The button stands 16 to the right of the title bar, level with its lower edge.
        EXPECT_EQ(button->getPosition(), engine::Vec2(bar.getMaxX() + 16, bar.getMinY()));
        EXPECT_EQ(button->getContentSize(), engine::Size(136, 64));
        // Goes back, so that the next case opens the screen anew and the button is built from the
        // newly loaded friends.
        change(MenuStateHistory::Back, MenuState::None);
    }
}

TEST_F(MenuFriendRequestRefusalTest, DecliningTheQuestionLeavesWithoutSending) {
    loadFriends({true, false});
    open(MenuState::Chara_Box);
    ASSERT_TRUE(tapVisible(refuseButton(), "the refuse-all button"));
    EXPECT_EQ(shownWindowTexts(), (std::vector<std::string>{"Refuse all?", "yes", "no"}));
    ASSERT_TRUE(tapWindowButton("no"));
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Home);
    // Gives a request sent by mistake time to reach the server before the check that none did.
    runSeconds(1);
    EXPECT_FALSE(sent());
    // User IDs count up from 500 in the order of the flags, so 501 is the pending one, and it is
    // still there.
    EXPECT_EQ(friendList(), (std::vector<std::pair<int, bool>>{{500, true}, {501, false}}));
}

TEST_F(MenuFriendRequestRefusalTest, RefusingRemovesEveryPendingRequestAndKeepsTheFriends) {
    // Pending requests next to each other too: each removal moves the next into its place.
    loadFriends({false, true, false, false, true, false});
    open(MenuState::Chara_Box);
    // The reply has to be ready before the yes is tapped, as that sends the request.
    server->answer(kApi,
                   json11::Json::object{{"result_code", 0}, {"result", json11::Json::object{}}});
    ASSERT_TRUE(tapVisible(refuseButton(), "the refuse-all button"));
    ASSERT_TRUE(tapWindowButton("yes"));
    ASSERT_TRUE(runUntil([] { return shownWindow() != nullptr; }, "the message"));
    EXPECT_EQ(server->lastReceived().apiName, kApi);
    // The request carries no user IDs; it stands for the pending ones as a whole.
    EXPECT_EQ(server->lastReceived().data(), json11::Json(json11::Json::object{}));
    EXPECT_EQ(shownWindowTexts(), (std::vector<std::string>{"All refused.", "ok"}));

    // Of the six entries 500 to 505, those at positions 1 and 4 were accepted. They stay, in their
    // old order.
    const std::vector<std::pair<int, bool>> friends = {{501, true}, {504, true}};
    EXPECT_EQ(friendList(), friends);
    EXPECT_EQ(storedFriendList(), friends);
    ASSERT_TRUE(tapWindowButton("ok"));
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Home);
}

TEST_F(MenuFriendRequestRefusalTest, DecliningTheRetryLeavesTheRequestsAsTheyWere) {
    loadFriends({true, false});
    open(MenuState::Chara_Box);
    // A code of this request's own, which the system-wide handling leaves to it.
    server->answer(kApi, json11::Json::object{{"result_code", 40}});
    ASSERT_TRUE(tapVisible(refuseButton(), "the refuse-all button"));
    ASSERT_TRUE(tapWindowButton("yes"));
    auto retryWindow = [this] {
        return dynamic_cast<WindowBase*>(menu->getChildByName("menu_retry_window"));
    };
    ASSERT_TRUE(runUntil([&] { return retryWindow() != nullptr; }, "the retry question"));
    // Giving up on the retry leaves the screen for Home, just as declining the first question
    // does.
    ASSERT_TRUE(tapVisible(retryWindow()->getButton(1), "the retry window's no"));
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Home);
    EXPECT_EQ(friendList(), (std::vector<std::pair<int, bool>>{{500, true}, {501, false}}));
    // The queue is free for the next request.
    EXPECT_EQ(GameManager::getInstance().getAPIName(), "");
}

}  // namespace
}  // namespace menu_scene_test
