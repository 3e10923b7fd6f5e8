/*
 * Covers the user information screen, the name change, the gem breakdown and the issuing of a
 * transfer code. Tests open a screen through the history, queue an answer where the outcome
 * depends on it, act through the visible buttons and then look at the request sent and the state
 * left behind. Besides the texts, they check that indicators and touch disablers return to zero,
 * since one left over would keep the menu blocked. The second fixture handles the transfer screen,
 * whose windows hang under the contents node.
 */
#include <gtest/gtest.h>

#include "SocialTest.h"
#include "app/GameManager.h"
#include "data/UserData.h"
#include "menu/MenuStateTable.h"
#include "menu/social/MenuState_Menu_Transfer.h"
#include "menu/social/MenuState_UserInfo.h"
#include "ui/TextFieldWrapper.h"
#include "ui/WindowBase.h"

namespace menu_scene_test {
namespace {

constexpr const char* kChangeName = "change_user_name";

class MenuUserInfoTest : public SocialTest {
protected:
    void openUserInfo() { openFrom(MenuState::Home, {MenuState::Menu, MenuState::UserInfo}); }
    // Pushed over the user information screen, which is where a successful change has to return.
    void openNameChange() {
        openUserInfo();
        change(MenuStateHistory::Push, MenuState::ChangeUserName);
    }
    // Found by type, so it is null on a screen without a text field.
    TextFieldWrapper* field() const { return findNodeOfType<TextFieldWrapper>(contents()); }
    // Puts the text straight into the field and taps the decision button. Settling afterwards lets
    // a refusal window open or a request reach the server before the caller looks.
    void decide(const std::string& typed) {
        ASSERT_NE(field(), nullptr);
        field()->setText(typed);
        ASSERT_TRUE(tapText("decision"));
        settle();
    }
};

TEST_F(MenuUserInfoTest, EntriesLeadToTheirScreensWithTheTapSound) {
    const std::pair<int, MenuState> cases[] = {
        {0, MenuState::ChangeUserName},
        {1, MenuState::Menu_GemConfirmation},
    };
    for (const auto& [index, target] : cases) {
        openUserInfo();
        const int sounds = soundCount("mn_m00");
        tap(centreOf(cell(index)));
        finishChange();
        EXPECT_EQ(menu->getState(), target) << index;
        EXPECT_EQ(soundCount("mn_m00"), sounds + 1) << index;
    }
}

TEST_F(MenuUserInfoTest, DataRepairLogsInAgainOnlyOnYes) {
    openUserInfo();
    tap(centreOf(cell(2)));
    settle();
    EXPECT_EQ(soundCount("mn_m00"), 1);
    // Must hold before the texts are read, because front() on an empty list is undefined.
    ASSERT_NE(shownWindow(), nullptr);
    EXPECT_EQ(shownWindowTexts().front(), "データ修復");
    ASSERT_TRUE(tapWindowButton("no"));
    settle();
    // Settled first, so a login wrongly sent by no would already have been counted. The same cell
    // is then tapped again to show that a refusal leaves the entry usable.
    EXPECT_EQ(sentCount("login"), 0);

    tap(centreOf(cell(2)));
    settle();
    ASSERT_TRUE(tapWindowButton("yes"));
    settle();
    EXPECT_EQ(sentCount("login"), 1);
    // json11 reads a missing field as 0 too, so this holds whether the login sends a zero time or
    // leaves it out.
    EXPECT_EQ(server->lastReceived().envelope["server_time"].int_value(), 0);
}

TEST_F(MenuUserInfoTest, GemBreakdownShowsPaidFreeAndTotal) {
    // Loaded before the screen opens. The total is the sum of both kinds, 120 + 30 = 150.
    loadUser({{"payment_gem", 120}, {"free_gem", 30}});
    openFrom(MenuState::Home, {MenuState::Menu, MenuState::UserInfo,
                               MenuState::Menu_GemConfirmation});
    for (const char* line : {"有償入手分           120個", "無償入手分           30個",
                             "合計のジェム数        150"})
        EXPECT_NE(findNodeByText(line, contents()), nullptr) << line;
}

TEST_F(MenuUserInfoTest, BlankNameIsRefusedOnTheDevice) {
    openNameChange();
    // Spaces alone count as no name, and the check at the end shows that nothing was sent for
    // them.
    decide("   ");
    EXPECT_EQ(shownWindowTexts(),
              (std::vector<std::string>{"tutorial/input_name/empty_name", "ok"}));
    // While the message is open the field takes no touches and one disabler is held. Both must be
    // undone by ok, or the player couldn't type again.
    EXPECT_FALSE(field()->isTouchEnabled());
    EXPECT_EQ(menu->getDisablerCount(), 1);
    ASSERT_TRUE(tapWindowButton("ok"));
    EXPECT_TRUE(field()->isTouchEnabled());
    EXPECT_EQ(menu->getDisablerCount(), 0);
    EXPECT_EQ(sentCount(kChangeName), 0);
}

TEST_F(MenuUserInfoTest, NameIsSentAsTypedAndShownInTheHeader) {
    openNameChange();
    server->answer(kChangeName,
                   answerOf(0, {{"user_info", json11::Json::object{{"user_name", " Kai "}}}}));
    // The surrounding spaces must survive in the request and in the header, so a name with visible
    // letters isn't trimmed on the way.
    decide(" Kai ");
    finishChange();
    EXPECT_EQ(server->lastReceived().data(), json11::Json(json11::Json::object{{"name", " Kai "}}));
    EXPECT_EQ(headerText("user_name_window", "user_name"), " Kai ");
    EXPECT_EQ(menu->getState(), MenuState::UserInfo);
    EXPECT_EQ(menu->getIndicatorCount(), 0);
    EXPECT_EQ(GameManager::getInstance().getAPIName(), "");
}

TEST_F(MenuUserInfoTest, RefusedNamesKeepTheTextForAnotherTry) {
    // All five codes give the same message. That includes 99, which leads to a retry question for
    // friend requests and transfers but not here.
    for (int code : {26, 32, 41, 42, 99}) {
        openNameChange();
        server->answer(kChangeName, answerOf(code));
        decide("Bad");
        ASSERT_TRUE(runUntil([] { return shownWindow() != nullptr; }, "the message")) << code;
        EXPECT_EQ(shownWindowTexts(),
                  (std::vector<std::string>{"tutorial/input_name/ngword", "ok"}))
            << code;
        EXPECT_EQ(menu->getIndicatorCount(), 0) << code;
        ASSERT_TRUE(tapWindowButton("ok"));
        EXPECT_EQ(menu->getDisablerCount(), 0) << code;
        EXPECT_EQ(menu->getState(), MenuState::ChangeUserName) << code;
        EXPECT_EQ(field()->getText(), "Bad") << code;
        // The name from the fixture is still the player's name, so a refused one is never taken
        // over early.
        EXPECT_EQ(UserData::getInstance().getUserName(), "ヒロ") << code;
    }
}

class MenuTransferTest : public SocialTest {
protected:
    void openTransfer() {
        openFrom(MenuState::Home, {MenuState::Menu, MenuState::Menu_Transfer});
    }
    // These windows are children of the contents node, whereas the retry window is a child of the
    // menu itself.
    engine::Node* window(const char* name) const { return contents()->getChildByName(name); }
    WindowBase* retryWindow() const {
        return dynamic_cast<WindowBase*>(menu->getChildByName("menu_retry_window"));
    }
};

TEST_F(MenuTransferTest, CancelSendsNothingAndGoesBack) {
    openTransfer();
    // The consent is already there when the screen opens, and no request goes out until it is
    // confirmed.
    ASSERT_NE(window(MenuState_Menu_Transfer::kConsentName), nullptr);
    EXPECT_EQ(window(MenuState_Menu_Transfer::kConsentName)->getLocalZOrder(), 10);
    ASSERT_TRUE(tapText("キャンセル"));
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Menu);
    EXPECT_EQ(sentCount("takeover"), 0);
}

TEST_F(MenuTransferTest, IssuedNoticeReplacesTheConsentWithoutTheCode) {
    openTransfer();
    // The answer carries player data but no code, so the notice can be checked for what it shows
    // without one.
    server->answer("takeover",
                   answerOf(0, {{"user_info", json11::Json::object{{"free_gem", 40}}}}));
    ASSERT_TRUE(tapText("発行する"));
    settle();
    EXPECT_EQ(server->lastReceived().data(), json11::Json(json11::Json::object{}));
    // The consent has to be removed, not just covered, before the issued notice stands at the same
    // z order.
    EXPECT_EQ(window(MenuState_Menu_Transfer::kConsentName), nullptr);
    engine::Node* issued = window(MenuState_Menu_Transfer::kIssuedName);
    ASSERT_NE(issued, nullptr);
    EXPECT_EQ(issued->getLocalZOrder(), 10);
    // Counts the labels left blank. With no code in the answer, six labels in the notice have
    // nothing to show.
    int emptyLabels = 0;
    for (const std::string& shown : textsUnder(issued))
        emptyLabels += shown.empty() ? 1 : 0;
    EXPECT_EQ(emptyLabels, 6);
    EXPECT_EQ(soundCount("mn_m05"), 1);
    // The player block of the answer is applied even though the code is absent.
    EXPECT_EQ(UserData::getInstance().getFreeGem(), 40);
    EXPECT_EQ(menu->getIndicatorCount(), 0);
    ASSERT_TRUE(tapText("確認"));
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Menu);
}

// Giving up must leave the screen as it was before the request: consent in place, indicator gone,
// and its button able to send again.
TEST_F(MenuTransferTest, DecliningTheRetryKeepsTheConsentForAnotherTry) {
    openTransfer();
    server->answer("takeover", answerOf(99));
    ASSERT_TRUE(tapText("発行する"));
    ASSERT_TRUE(runUntil([this] { return retryWindow() != nullptr; }, "the retry question"));
    ASSERT_TRUE(tapVisible(retryWindow()->getButton(1), "no"));
    settle();
    EXPECT_NE(window(MenuState_Menu_Transfer::kConsentName), nullptr);
    EXPECT_EQ(menu->getIndicatorCount(), 0);
    EXPECT_EQ(GameManager::getInstance().getAPIName(), "");
    // Queued after the refusal, so it serves the second attempt. A result code of 0 without any
    // blocks is enough to reach the issued notice.
    server->answer("takeover", answerOf(0));
    ASSERT_TRUE(tapText("発行する"));
    settle();
    EXPECT_NE(window(MenuState_Menu_Transfer::kIssuedName), nullptr);
}

}  // namespace
}  // namespace menu_scene_test
