/*
 * Tests the two services paid with gems, stamina recovery and box extension, and the shop menu
 * that leads to them. The parameterized tests run the same road for both: a confirmation, its yes,
 * one request without parameters, then an alert that goes back. What differs, such as the screen,
 * API name and texts, comes from the case table. The tests on the plain fixture cover when the
 * offer shows at all, the second check on yes, and the way from the menu to each screen.
 */
#include <gtest/gtest.h>

#include "ShopTest.h"
#include "app/GameManager.h"
#include "data/UserData.h"

#include <string>
#include <vector>

namespace menu_scene_test {
namespace {

using json11::Json;
using Strings = std::vector<std::string>;

// What the two gem-paid services differ in.
struct ServiceCase {
    // Becomes the end of the test's name, where GoogleTest takes only letters, digits and
    // underscores and wants each name once.
    const char* name;
    MenuState screen;
    const char* apiName;
    // The player's values that make the offer (with gems set by each test).
    Json::object offer;
    Strings successTexts;
    // Contains the number of gems held, so it has to agree with the 99 that the shortage test
    // gives the player.
    const char* noGemText;
};

// Both players stand one below their maximum, 29 of 30 and 99 of 100, so the screens offer the
// service instead of refusing it.
const ServiceCase kServices[] = {
    {"Stamina",
     MenuState::Shop_Stamina,
     "recovery_stamina",
     Json::object{{"user_stamina", 29}, {"user_max_stamina", 30}},
     {"回復しました", "OK"},
     "所持 99"},
    {"Box",
     MenuState::Shop_Box,
     "extension_character_box",
     Json::object{{"max_chara_box_count", 99}, {"limit_chara_box_count", 100}},
     {"拡張完了", "広がりました", "OK"},
     "手持ち 99"},
};

class ShopGemServiceTest : public ShopTest, public testing::WithParamInterface<ServiceCase> {
protected:
    // The service's confirmation over the home screen, for a player with gems.
    void openWith(int gems) {
        // A copy, because the gems are added to it and the parameter is shared by the tests of the
        // service.
        Json::object user = GetParam().offer;
        user["free_gem"] = gems;
        // The player is loaded before the screen opens, since the screen decides on its offer
        // while it is built.
        loadUser(user);
        open(MenuStateHistory::Push, GetParam().screen);
        ASSERT_EQ(menu->getState(), GetParam().screen);
        ASSERT_NE(findNode("confirmation", contents()), nullptr);
    }
    bool tapYes() { return tapNamed("はい", contents()); }
    engine::Node* retryWindow() const { return findNode("menu_retry_window"); }
};

TEST_P(ShopGemServiceTest, YesPaysAndTheSuccessAlertGoesBack) {
    // The price is 100, so this player can just pay; the shortage test uses 99 for the other side
    // of the limit.
    openWith(100);
    ASSERT_TRUE(tapYes());
    runFrames(1);
    ASSERT_EQ(server->pendingCount(), 1u);
    EXPECT_EQ(server->pending().apiName, GetParam().apiName);
    EXPECT_EQ(server->pending().data(), Json(Json::object{}));
    EXPECT_EQ(menu->getIndicatorCount(), 1);

    const int refills = soundCount("mn_m05");
    // The answer carries the new player data. The gem count falls to 0 because the server says so
    // here, which the check on getGem() confirms.
    answerPending(Json::object{
        {"result_code", 0},
        {"result", Json::object{{"user_info", Json::object{{"user_id", 1001}, {"free_gem", 0}}}}}});
    EXPECT_EQ(shownWindowTexts(), GetParam().successTexts);
    EXPECT_EQ(soundCount("mn_m05"), refills + 1);
    EXPECT_EQ(UserData::getInstance().getGem(), 0);
    EXPECT_EQ(menu->getIndicatorCount(), 0);
    EXPECT_EQ(GameManager::getInstance().getAPIName(), "");
    ASSERT_TRUE(tapWindowButton("OK"));
    finishChange();
    // The success alert's OK leaves the screen, so the service cannot be bought twice from one
    // confirmation.
    EXPECT_EQ(menu->getState(), MenuState::Home);
    EXPECT_EQ(menu->getDisablerCount(), 0);
}

TEST_P(ShopGemServiceTest, AGemShortageOffersTheGemShop) {
    // One gem short of the price.
    openWith(99);
    ASSERT_TRUE(tapYes());
    EXPECT_EQ(shownWindowTexts(),
              (Strings{"ジェム不足", GetParam().noGemText, "購入", "キャンセル"}));
    // Cancel keeps the confirmation.
    ASSERT_TRUE(tapWindowButton("キャンセル"));
    runFrames(1);
    EXPECT_EQ(menu->getState(), GetParam().screen);
    EXPECT_NE(findNode("confirmation", contents()), nullptr);
    EXPECT_EQ(menu->getDisablerCount(), 0);

    // Buy pushes the gem shop over it; back from there returns to it.
    ASSERT_TRUE(tapYes());
    // Counted after the second yes and before the buy button, which is what makes the gem shop ask
    // for its products.
    const size_t asked = app->purchase().productRequests().size();
    ASSERT_TRUE(tapWindowButton("購入"));
    ASSERT_TRUE(runUntil([&] { return app->purchase().productRequests().size() > asked; },
                         "the gem shop's product request"));
    awaitStore();
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Shop_Gem);
    EXPECT_EQ(menu->getDisablerCount(), 0);
    change(MenuStateHistory::Back, MenuState::None);
    // The gem shop was pushed and not put in the screen's place, so the player comes back to the
    // same offer with the new gems.
    EXPECT_EQ(menu->getState(), GetParam().screen);
    // Yes was tapped twice without enough gems, and neither tap may reach the server.
    EXPECT_EQ(requestsNamed(GetParam().apiName), 0);
}

TEST_P(ShopGemServiceTest, AFailedRequestAsksToRetryAndNoLeaves) {
    openWith(100);
    ASSERT_TRUE(tapYes());
    runFrames(1);
    answerPending(Json::object{{"result_code", 7001}});
    ASSERT_TRUE(tapText("はい", retryWindow()));
    runFrames(1);
    ASSERT_EQ(server->pendingCount(), 1u);
    EXPECT_EQ(server->pending().apiName, GetParam().apiName);
    answerPending(Json::object{{"result_code", 7001}});
    ASSERT_TRUE(tapText("いいえ", retryWindow()));
    // Answering no to the retry leaves the service for home, which is why a whole change is
    // awaited here.
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Home);
    EXPECT_EQ(menu->getIndicatorCount(), 0);
    EXPECT_EQ(GameManager::getInstance().getAPIName(), "");
    // The first request and its one retry; the no adds none.
    EXPECT_EQ(requestsNamed(GetParam().apiName), 2);
}

TEST_P(ShopGemServiceTest, NoGoesBackWithoutSending) {
    openWith(100);
    ASSERT_TRUE(tapNamed("いいえ", contents()));
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Home);
    EXPECT_EQ(requestsNamed(GetParam().apiName), 0);
}

// Runs each TEST_P once for each row of the table, with the row's name at the end, as in
// Services/ShopGemServiceTest.NoGoesBackWithoutSending/Box.
INSTANTIATE_TEST_SUITE_P(Services, ShopGemServiceTest, testing::ValuesIn(kServices),
                         [](const testing::TestParamInfo<ServiceCase>& info) {
                             return std::string(info.param.name);
                         });

// The stamina and the box limit decide at build time whether the offer shows.
TEST_F(ShopTest, OfferShowsOnlyBelowTheMaximum) {
    // An empty list of expected texts marks a case in which the service is refused. The box with
    // 99 of 100 is offered although its 5 slots lead to 104: what counts is the size before the
    // purchase, not after it.
    const struct {
        const char* name;
        MenuState screen;
        Json::object user;
        Strings expected;
    } cases[] = {
        {"stamina one below",
         MenuState::Shop_Stamina,
         {{"user_stamina", 29}, {"user_max_stamina", 30}},
         {"スタミナ回復", "100ジェムで回復", "スタミナ 29/30", "はい", "いいえ"}},
        {"box one below, the new size past the limit",
         MenuState::Shop_Box,
         {{"max_chara_box_count", 99}, {"limit_chara_box_count", 100}},
         {"BOX拡張", "100ジェムで5枠", "99→104", "はい", "いいえ"}},
        {"stamina full",
         MenuState::Shop_Stamina,
         {{"user_stamina", 30}, {"user_max_stamina", 30}},
         {}},
        {"box at its limit",
         MenuState::Shop_Box,
         {{"max_chara_box_count", 100}, {"limit_chara_box_count", 100}},
         {}},
        {"box past its limit",
         MenuState::Shop_Box,
         {{"max_chara_box_count", 105}, {"limit_chara_box_count", 100}},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        loadUser(c.user);
        open(MenuStateHistory::Push, c.screen);
        ASSERT_EQ(menu->getState(), c.screen);
        engine::Node* confirmation = findNode("confirmation", contents());
        if (!c.expected.empty()) {
            ASSERT_NE(confirmation, nullptr);
            // The texts are compared in the order of the nodes, so moving a label within the
            // confirmation breaks this too.
            EXPECT_EQ(textsUnder(confirmation), c.expected);
            EXPECT_EQ(menu->getHeaderState(), MenuScene::HeaderState::Full);
            EXPECT_EQ(menu->getFooterState(), MenuScene::FooterState::Sub);
            // An offered case is left by going back, so that the next one starts from home like
            // the first.
            change(MenuStateHistory::Back, MenuState::None);
            continue;
        }
        EXPECT_EQ(confirmation, nullptr);
        const std::string refusal =
            c.screen == MenuState::Shop_Stamina ? "満タンです" : "拡張できません";
        EXPECT_EQ(shownWindowTexts(), (Strings{refusal, "OK"}));
        ASSERT_TRUE(tapWindowButton("OK"));
        // The refusal's OK goes back by itself, so no change has to be asked for here.
        finishChange();
        EXPECT_EQ(menu->getState(), MenuState::Home);
    }
}

TEST_F(ShopTest, StaminaFilledMeanwhileIsRefusedOnYes) {
    // The 100 gems cover the price, so a refusal can only come from the stamina.
    loadUser({{"user_stamina", 29}, {"user_max_stamina", 30}, {"free_gem", 100}});
    open(MenuStateHistory::Push, MenuState::Shop_Stamina);
    ASSERT_NE(findNode("confirmation", contents()), nullptr);
    // The next point comes in 245 s.
    jumpClock(250);
    ASSERT_TRUE(tapNamed("はい", contents()));
    // The jump of 250 s passes the 245 s, so 29 becomes 30 of 30 while the confirmation is open.
    // Yes must look at the stamina again, or the player would pay for nothing.
    EXPECT_EQ(shownWindowTexts(), (Strings{"満タンです", "OK"}));
    ASSERT_TRUE(tapWindowButton("OK"));
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Home);
    EXPECT_EQ(requestsNamed("recovery_stamina"), 0);
}

TEST_F(ShopTest, ShopMenuLeadsToEachServiceAndBackGoesHome) {
    // The limit of 200 leaves room for more slots; a box at its limit would bring up the refusal
    // instead of the offer.
    loadUser({{"limit_chara_box_count", 200}});
    // Targets and labels run in the order of the menu's buttons, since one index picks all three.
    const MenuState targets[] = {MenuState::Shop_Gem, MenuState::Shop_Stamina, MenuState::Shop_Box};
    const Strings labels = {"ジェム購入", "スタミナ回復", "BOX拡張"};
    for (size_t i = 0; i < std::size(targets); ++i) {
        SCOPED_TRACE(labels[i]);
        // Reset empties the history down to the shop menu, 54, so each round ends with exactly two
        // entries.
        change(MenuStateHistory::Reset, MenuState::Shop);
        ASSERT_EQ(menu->getState(), MenuState::Shop);
        EXPECT_EQ(menu->getMainMenu(), MainMenu::Shop);
        const size_t asked = app->purchase().productRequests().size();
        ASSERT_TRUE(tapVisible(menuButton(static_cast<int>(i)), labels[i]));
        if (targets[i] == MenuState::Shop_Gem) {
            // Only the gem shop waits for the store on its way in; its request must be answered
            // before the change can be finished.
            ASSERT_TRUE(runUntil([&] { return app->purchase().productRequests().size() > asked; },
                                 "the product request"));
            awaitStore();
        }
        finishChange();
        EXPECT_EQ(menu->getState(), targets[i]);
        EXPECT_EQ(history(), (std::vector<int>{54, static_cast<int>(targets[i])}));
        // A window here would be a refusal or an alert, which still leaves the state at the target
        // and would otherwise go unseen.
        EXPECT_EQ(shownWindow(), nullptr);
    }
    change(MenuStateHistory::Reset, MenuState::Shop);
    const size_t sounds = soundsPlayed().size();
    pressBack();
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Home);
    // The menu was entered by a reset, so home is not below it in the history; back still goes
    // there and leaves home as the only entry.
    EXPECT_EQ(history(), std::vector<int>{1});
    EXPECT_EQ(soundsPlayed().size(), sounds);
}

}  // namespace
}  // namespace menu_scene_test
