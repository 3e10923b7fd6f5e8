/*
 * Follows a search for a player by ID from the typed number to the result card and the friend
 * request sent from it. Tests usually set the server's answer first, then type and press search,
 * which leads to the result screen where the answer turns into a card or a notice. Some leave the
 * request unanswered or make its transfer fail. After a request ends, the busy indicator count
 * must be back at 0 and the current API name empty, even when the player has already left the
 * screen.
 */
#include <gtest/gtest.h>

#include <utility>

#include "SocialTest.h"
#include "app/GameManager.h"
#include "data/UserData.h"
#include "engine/ui/EditBox.h"
#include "menu/social/MenuState_Friend_Search.h"
#include "ui/WindowBase.h"

namespace menu_scene_test {
namespace {

constexpr const char* kSearch = "search_friend_id";
constexpr const char* kSend = "send_friend_request";

class MenuFriendSearchTest : public SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        UserData::getInstance().setBool("tutorial_friend", true);
    }
    engine::ui::EditBox* field() const {
        // Null on a screen without an input field, which search() checks before it types.
        return findNodeOfType<engine::ui::EditBox>(contents());
    }
    void openSearch() { openFrom(MenuState::Friend, {MenuState::Friend_Search}); }
    // Puts the text straight into the field and presses the button. Whether a request follows
    // depends on the text.
    void search(const std::string& typed) {
        ASSERT_NE(field(), nullptr);
        field()->setText(typed);
        ASSERT_TRUE(tapText("menu/friend/friend_search/search"));
    }
    // The found player's record, as the server sends it.
    static json11::Json found(int count) {
        // A count of 0 leaves out the data block, which is how the answer says that nobody has
        // this ID.
        json11::Json::object info{{"count", count}};
        if (count != 0)
            info["data"] = json11::Json::object{{"id", 70},          {"user_id", 100000000},
                                                {"chara_id", 101},   {"chara_lv", 5},
                                                {"user_name", "Ann"}, {"accepted", false}};
        return answerOf(0, {{"friend_info", info}});
    }
    WindowBase* retryWindow() const {
        // The retry question is looked up by name among the menu's children, separately from the
        // notices that shownWindow gives.
        return dynamic_cast<WindowBase*>(menu->getChildByName("menu_retry_window"));
    }
};

TEST_F(MenuFriendSearchTest, ShowsTheOwnIDAndANineDigitNumericField) {
    openSearch();
    // The player's own ID, 123456789, is shown in groups of three digits.
    EXPECT_NE(findNodeByText("ID 123.456.789", contents()), nullptr);
    ASSERT_NE(field(), nullptr);
    EXPECT_EQ(field()->getContentSize(), engine::Size(450, 40));
    EXPECT_EQ(field()->getMaxLength(), 9);
    EXPECT_EQ(field()->getInputMode(), engine::ui::EditBox::InputMode::NUMERIC);
    EXPECT_EQ(menu->getHeaderState(), MenuScene::HeaderState::Sub);
}

TEST_F(MenuFriendSearchTest, ShortOrEmptyIDsGiveTheInvalidNoticeAndStay) {
    // Eight digits are one too few, and an empty text has none.
    for (const char* typed : {"99999999", ""}) {
        openSearch();
        search(typed);
        settle();
        EXPECT_EQ(shownWindowTexts(),
                  (std::vector<std::string>{"menu/friend/friend_search/invalid_id", "ok"}))
            << typed;
        // An open window keeps the screen.
        pressBack();
        finishChange();
        EXPECT_EQ(menu->getState(), MenuState::Friend_Search);
        ASSERT_TRUE(tapWindowButton("ok"));
        EXPECT_EQ(menu->getState(), MenuState::Friend_Search) << typed;
        // The refused text stays in the field, so the player can correct it.
        EXPECT_EQ(field()->getText(), typed);
    }
    // Checked after both rounds: the ID is tested before anything is sent.
    EXPECT_EQ(sentCount(kSearch), 0);
}

TEST_F(MenuFriendSearchTest, FoundPlayerCanBeSentARequest) {
    openSearch();
    // Set before the search, since pressing the button already sends the request.
    server->answer(kSearch, found(1));
    search("100000000");
    finishChange();
    ASSERT_EQ(menu->getState(), MenuState::Friend_SearchResult);
    // The ID goes out as a number, not as the typed text.
    EXPECT_EQ(server->lastReceived().data(),
              json11::Json(json11::Json::object{{"user_id", 100000000}}));
    // The screen change can end before the card is there, so the card needs a wait of its own.
    ASSERT_TRUE(runUntil([this] { return findNodeByText("ID 100.000.000", contents()); },
                         "the found player's card"));
    EXPECT_NE(findNodeByText("Ann", contents()), nullptr);
    // The search must be closed completely here, as the friend request below is the next one to go
    // out.
    EXPECT_EQ(menu->getIndicatorCount(), 0);
    EXPECT_EQ(GameManager::getInstance().getAPIName(), "");

    server->answer(kSend, answerOf(0));
    // Looked up in the contents because this "yes" belongs to the card and not to a window.
    ASSERT_TRUE(tapText("yes", contents()));
    ASSERT_TRUE(runUntil([] { return shownWindow() != nullptr; }, "the sent notice"));
    EXPECT_EQ(server->lastReceived().data(),
              json11::Json(json11::Json::object{{"user_id", 100000000}}));
    EXPECT_EQ(shownWindowTexts(),
              (std::vector<std::string>{"menu/friend/friend_search/send_request", "ok"}));
    ASSERT_TRUE(tapWindowButton("ok"));
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Friend_Search);
}

// The search answer comes while the result screen still enters; the card must end where it
// belongs all the same: its yes and no side by side in the middle of the screen, as every yes/no
// row stands (168-point buttons 24 apart: centres at 224 and 416 of the 640-point screen).
TEST_F(MenuFriendSearchTest, TheCardsButtonsStandCentredOnTheScreen) {
    openSearch();
    server->answer(kSearch, found(1));
    search("100000000");
    finishChange();
    ASSERT_TRUE(runUntil([this] { return findNodeByText("no", contents()); }, "the card"));
    // Lets the entering movement run out, so that the resting place is measured.
    runFrames(30);
    // The row is 168 + 24 + 168 = 360 wide and starts at (640 - 360) / 2 = 140. The first centre
    // is then 140 + 84 = 224, the second 224 + 168 + 24 = 416.
    for (const auto& [label, x] : {std::pair{"yes", 224.0f}, std::pair{"no", 416.0f}}) {
        const engine::Node* button = findNode(label, contents());
        ASSERT_NE(button, nullptr) << label;
        const engine::Size size = button->getContentSize();
        // Takes the button's own middle to world coordinates, so the offsets of the nodes above it
        // count too.
        const engine::Vec2 centre =
            button->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        EXPECT_FLOAT_EQ(centre.x, x) << label;
    }
}

TEST_F(MenuFriendSearchTest, NoOnTheCardGoesBackWithoutARequest) {
    openSearch();
    server->answer(kSearch, found(1));
    search("100000000");
    finishChange();
    ASSERT_TRUE(runUntil([this] { return findNodeByText("no", contents()); }, "the card"));
    ASSERT_TRUE(tapText("no", contents()));
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Friend_Search);
    // The search itself was sent, but declining the card must not send a friend request.
    EXPECT_EQ(sentCount(kSend), 0);
}

TEST_F(MenuFriendSearchTest, UnknownIDGivesTheNotFoundNoticeThenAnEmptySearch) {
    openSearch();
    // The ID has nine digits and passes the check, so it is the server's answer that leads to the
    // notice.
    server->answer(kSearch, found(0));
    search("123456780");
    finishChange();
    ASSERT_TRUE(runUntil([] { return shownWindow() != nullptr; }, "the notice"));
    EXPECT_EQ(shownWindowTexts(),
              (std::vector<std::string>{"menu/friend/friend_search/not_found_user", "ok"}));
    EXPECT_EQ(menu->getIndicatorCount(), 0);
    ASSERT_TRUE(tapWindowButton("ok"));
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Friend_Search);
    // Coming back from the result screen gives an empty field, whereas a refused ID keeps its
    // text.
    EXPECT_EQ(field()->getText(), "");
}

TEST_F(MenuFriendSearchTest, SearchAnswerCodesSkipTheSystemHandling) {
    // The search is not polled through the scene's result-code table: even a transfer failure
    // gets the friend screens' retry question.
    openSearch();
    // The first transfer fails and the answer set next serves the retry, so one search meets both
    // a transfer failure and a result code.
    server->failTransfer(kSearch);
    server->answer(kSearch, answerOf(37));
    search("100000000");
    finishChange();
    ASSERT_TRUE(runUntil([this] { return retryWindow() != nullptr; }, "the retry question"));
    // Button 0 of the question is "yes", which sends the search again.
    ASSERT_TRUE(tapVisible(retryWindow()->getButton(0), "yes"));
    ASSERT_TRUE(runUntil([] { return shownWindow() != nullptr; }, "the notice"));
    EXPECT_EQ(shownWindowTexts(),
              (std::vector<std::string>{"menu/friend/friend_accept/request_already_received",
                                        "ok"}));
    // The failed sending and its retry both count.
    EXPECT_EQ(sentCount(kSearch), 2);
}

TEST_F(MenuFriendSearchTest, LeavingBeforeTheAnswerStillEndsTheRequest) {
    openSearch();
    // No answer is set, so the request is still pending when the screen is left.
    search("100000000");
    finishChange();
    ASSERT_EQ(menu->getState(), MenuState::Friend_SearchResult);
    // The busy indicator holds the back key; whatever else leaves the screen.
    change(MenuStateHistory::Back, MenuState::None);
    ASSERT_EQ(menu->getState(), MenuState::Friend_Search);
    // The answer arrives once the result screen is gone. It must bring up neither card nor notice,
    // yet still release the indicator and the API name, or the menu would stay busy.
    answerPending(found(1));
    settle();
    EXPECT_EQ(shownWindow(), nullptr);
    EXPECT_EQ(findNodeByText("Ann", contents()), nullptr);
    EXPECT_EQ(menu->getIndicatorCount(), 0);
    EXPECT_EQ(GameManager::getInstance().getAPIName(), "");
}

}  // namespace
}  // namespace menu_scene_test
