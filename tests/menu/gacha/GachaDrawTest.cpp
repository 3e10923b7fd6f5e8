/*
 * Follows a gacha draw from the tap on a draw button through the confirm window, the request and
 * its answer, to the reveal or back to the top page. User, box and offers are loaded before
 * openGacha builds the page, and then a draw button is used: index 0 is the single draw, index 1
 * the multi-draw. Tests that get as far as a request read it with lastDraw and feed the reply
 * through answerPending, so a draw has to be waiting at that point. Results are read from menu and
 * from the GachaInfo, UserData and GameManager singletons.
 */
#include <gtest/gtest.h>

#include "GachaTest.h"
#include "app/GameManager.h"
#include "app/SceneBase.h"
#include "data/GachaData.h"
#include "data/GachaInfo.h"
#include "data/UserData.h"
#include "menu/gacha_shop/GachaButton.h"
#include "ui/WindowBase.h"

#include <algorithm>

namespace menu_scene_test {
namespace {

// The friend-point page with one offer (200 pt a draw, 10 for 2000) and 1500 friend points,
// and the rare page with a gem offer (50 gems, 10 for 450) and 25 gems.
class GachaDrawTest : public GachaTest {
protected:
    // The box of 3 characters is a number other tests build on: the box limits of 3 and 4 are
    // measured against it, and drawAnswer is given the same 3. Change them together.
    void SetUp() override {
        GachaTest::SetUp();
        loadUser({{"friend_point", 1500}});
        loadBox(3);
        loadOffers({offer({{"id", 1}, {"category", 1}, {"money_type", 1}, {"one_price", 200},
                           {"ren_price", 2000}}),
                    offer()});
    }
    // Looks the offer up anew on each call, so after an answer it gives whatever rare offer is
    // then held at index 0, not one remembered from before.
    GachaData* rareOffer() const {
        return GachaInfo::getInstance().getData(GachaData::Category::Rare, 0);
    }
    // The indicator counts as shown while a child of that name exists under menu; its visible flag
    // is not looked at.
    bool indicatorShown() const {
        return menu->getChildByName(SceneBase::kIndicatorName) != nullptr;
    }
    std::vector<int> history() const {
        std::vector<int> numbers;
        for (MenuState state : menu->getStateHistory())
            numbers.push_back(static_cast<int>(state));
        return numbers;
    }
    // Matches a whole text, not a part of one, so the expected strings must be complete labels.
    static bool contains(const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

// Declining or closing the window must leave the player on the same page with no draw sent,
// whether or not the balance was enough.
TEST_F(GachaDrawTest, TapAsksToConfirmOrReportsTheShortage) {
    struct Case {
        MenuState page;
        int button;
        int32_t points;
        std::string title;
        std::string message;
        std::vector<std::string> buttons;
    };
    // The multi-draw costs 2000: with 2000 points it asks yes or no, with 1999 it reports the
    // shortage with OK alone. Short of gems (25 of 50), the window offers a purchase instead.
    for (const Case& c : std::vector<Case>{
             {MenuState::Gacha_Friend, 0, 1500, "フレンドガチャ", "200友情ptで1回／所持1500",
              {"はい", "いいえ"}},
             // A balance equal to the price is enough.
             {MenuState::Gacha_Friend, 1, 2000, "フレンドガチャ", "2000友情ptで10連／所持2000",
              {"はい", "いいえ"}},
             {MenuState::Gacha_Friend, 1, 1999, "ptが足りません", "必要2000 所持1999", {"OK"}},
             {MenuState::Gacha_Rare, 0, 0, "ジェムが足りません", "必要50 所持25",
              {"購入", "キャンセル"}},
         }) {
        loadUser({{"friend_point", c.points}});
        openGacha(c.page);
        const std::vector<GachaButton*> buttons = drawButtons();
        ASSERT_EQ(buttons.size(), 2u);
        // Sounds add up over the cases, so the tap is measured against the count taken just before
        // it.
        const int sounds = soundCount("mn_m00");
        ASSERT_TRUE(tapVisible(buttons[static_cast<size_t>(c.button)]));
        runFrames(2);
        EXPECT_EQ(soundCount("mn_m00"), sounds + 1) << c.message;
        const std::vector<std::string> texts = shownWindowTexts();
        EXPECT_TRUE(contains(texts, c.title)) << c.message;
        EXPECT_TRUE(contains(texts, c.message)) << c.message;
        EXPECT_EQ(shownWindowButtons(), c.buttons) << c.message;
        // The last button is the one that declines or closes in each case: index 1 of two buttons,
        // index 0 when there is only OK.
        ASSERT_TRUE(tapWindowButton(static_cast<int>(c.buttons.size()) - 1));
        EXPECT_EQ(shownWindow(), nullptr);
        EXPECT_EQ(menu->getState(), c.page);
    }
    EXPECT_TRUE(lastDraw().is_null());
}

// The 25 gems from SetUp do not cover the 50 for a single draw, so the tap brings up the shortage
// window whose purchase button is tested here.
TEST_F(GachaDrawTest, GemShortageOffersTheGemShop) {
    openGacha(MenuState::Gacha_Rare);
    ASSERT_TRUE(tapVisible(drawButtons()[0]));
    runFrames(2);
    ASSERT_TRUE(tapWindowButton("購入"));
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Shop_Gem);
}

TEST_F(GachaDrawTest, EndedOfferIsRefusedAndGoesBack) {
    openGacha(MenuState::Gacha_Friend);
    // The period ends while the page is open.
    jumpClock(86401);
    // The jump was one day and one second. The page still has its buttons, so the end of the
    // period has to be noticed at the tap, before any request goes out.
    ASSERT_TRUE(tapVisible(drawButtons()[0]));
    runFrames(2);
    EXPECT_TRUE(contains(shownWindowTexts(), "このガチャはすでに終了しています"));
    EXPECT_TRUE(contains(shownWindowTexts(), "ガチャの開催期間を過ぎています。"));
    ASSERT_TRUE(tapWindowButton("OK"));
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Gacha);
    EXPECT_TRUE(lastDraw().is_null());
}

TEST_F(GachaDrawTest, RequestCarriesTheBonusCountOnlyWhileTheBonusRuns) {
    struct Case {
        int timeLeft;
        int count;
        int sent;
    };
    // Single draws send it too.
    for (const Case& c : {Case{60, 1, 4}, Case{60, 10, 4}, Case{0, 10, 0}}) {
        // The multi price is lowered to 1000 so that both the single and the multi-draw fit into
        // the 1500 points from SetUp.
        loadOffers({offer({{"id", 1}, {"category", 1}, {"money_type", 1}, {"one_price", 200},
                           {"ren_price", 1000}, {"bonus_count", 4},
                           {"bonus_time_left", c.timeLeft}})});
        openGacha(MenuState::Gacha_Friend);
        drawWith(drawButtons()[c.count == 1 ? 0 : 1]);
        // Whole objects are compared, so an additional field in the request fails too. With 60
        // seconds left the 4 is sent; with 0 left the field stays but holds 0.
        EXPECT_EQ(lastDraw(), (json11::Json::object{{"id", 1}, {"count", c.count},
                                                    {"bonus_count", c.sent}}))
            << c.timeLeft << " " << c.count;
        // Code 58 closes the request and its OK leads back to the top page, so the next case does
        // not start with a draw still waiting.
        answerPending(json11::Json::object{{"result_code", 58}});
        tapWindowButton("OK");
        finishChange();
    }
}

// The 3 characters from SetUp fill a limit of 3. The 1500 points would pay for the draw, so it is
// the box that stops it.
TEST_F(GachaDrawTest, FullBoxShowsTheBoxWindowAndSendsNothing) {
    loadUser({{"friend_point", 1500}, {"max_chara_box_count", 3}});
    openGacha(MenuState::Gacha_Friend);
    drawWith(drawButtons()[0]);
    runFrames(2);
    EXPECT_NE(findNodeByText("ボックスがいっぱい"), nullptr);
    EXPECT_TRUE(lastDraw().is_null());
}

// With 3 of 4 places taken, a draw of 10 still goes out: the check before the request asks for one
// free place, not for ten.
TEST_F(GachaDrawTest, OneFreePlaceIsEnoughForAMultiDraw) {
    loadUser({{"friend_point", 5000}, {"max_chara_box_count", 4}});
    openGacha(MenuState::Gacha_Friend);
    drawWith(drawButtons()[1]);
    EXPECT_EQ(lastDraw()["count"].int_value(), 10);
}

TEST_F(GachaDrawTest, SuccessfulDrawHandsTheDrawnCharactersToTheReveal) {
    loadUser({{"friend_point", 5000}});
    openGacha(MenuState::Gacha_Friend);
    drawWith(drawButtons()[1]);
    EXPECT_TRUE(indicatorShown());
    // Ten drawn, two arrived: only the records that exist are handed on; a missing flag is false.
    answerPending(drawAnswer(3, 2, {true}));
    EXPECT_EQ(menu->getGachaMultipleSelectData(), (std::vector<int32_t>{3, 4}));
    // The flag list has ten places, one for each character drawn, although the selection above
    // holds only the two that arrived.
    std::vector<bool> flags(10, false);
    flags[0] = true;
    EXPECT_EQ(UserData::getInstance().getGachaNewFlag(), flags);
    EXPECT_EQ(soundCount("mn_m05"), 1);
    // The indicator and the API name must be cleared as soon as the answer is handled, before the
    // change to the reveal has finished.
    EXPECT_FALSE(indicatorShown());
    EXPECT_EQ(GameManager::getInstance().getAPIName(), "");
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Gacha_Draw);
}

// A multi-draw of the friend offer announced to give a bonus, whose bonus time has timeLeft
// seconds to run; the answer's offer has no further bonus. Returns the offer drawn from.
class GachaAnnouncedBonusTest : public GachaDrawTest,
                                public ::testing::WithParamInterface<int> {};

// The same draw is made with 600 and with 0 seconds left. The first must record 2 bonus characters
// on the offer, the second none, and both must drop the announcement because the answer's offer
// has a bonus count of 0.
TEST_P(GachaAnnouncedBonusTest, MultiDrawCollectsTheBonusOnlyWhileItRuns) {
    const int timeLeft = GetParam();
    const json11::Json::object friendOffer{{"id", 1}, {"category", 1}, {"money_type", 1},
                                           {"bonus_count", 2}, {"bonus_type", 1},
                                           {"bonus_text_id", 1}};
    json11::Json::object before = offer(friendOffer);
    before["bonus_time_left"] = timeLeft;
    before["has_next_bonus"] = true;
    loadOffers({before});
    loadUser({{"friend_point", 5000}});
    openGacha(MenuState::Gacha_Friend);
    GachaData* drawnFrom = GachaInfo::getInstance().getData(GachaData::Category::Friend, 0);
    // The answer brings its own gacha_info, so the old offer is retained to stay readable
    // afterwards. The release at the end balances this; the checks between are EXPECTs, which do
    // not leave the test early.
    drawnFrom->retain();
    drawWith(drawButtons()[1]);
    // json11 values cannot be changed in place, so answer and result are copied out, edited and
    // put back from the inside out.
    json11::Json::object answer = drawAnswer(3, 10, {}).object_items();
    json11::Json::object result = answer["result"].object_items();
    json11::Json::object after = offer(friendOffer);
    after["bonus_count"] = 0;
    result["gacha_info"] = json11::Json::array{after};
    answer["result"] = result;
    answerPending(answer);
    EXPECT_EQ(drawnFrom->getHasRecevedBonus(), timeLeft > 0);
    EXPECT_EQ(drawnFrom->getReceveedBonusCount(), timeLeft > 0 ? 2 : 0);
    EXPECT_FALSE(drawnFrom->getHasNextBonus());
    drawnFrom->release();
}

INSTANTIATE_TEST_SUITE_P(BonusTime, GachaAnnouncedBonusTest, ::testing::Values(600, 0));

// The reverse of the announced bonus: the answer itself brings a bonus count of 3 with 600 seconds
// to run, and the offer read after it must announce the next bonus.
TEST_F(GachaDrawTest, NewBonusCountAfterAMultiDrawAnnouncesTheNextBonus) {
    loadUser({{"free_gem", 5000}});
    openGacha(MenuState::Gacha_Rare);
    drawWith(drawButtons()[1]);
    json11::Json::object answer = drawAnswer(3, 10, {}).object_items();
    json11::Json::object result = answer["result"].object_items();
    result["gacha_info"] =
        json11::Json::array{offer({{"bonus_count", 3}, {"bonus_time_left", 600}})};
    answer["result"] = result;
    answerPending(answer);
    EXPECT_TRUE(rareOffer()->getHasNextBonus());
}

// The 5000 points cover the price of 300, so it is the count of 12 that leads to the shortage
// window here. The button also goes without its number picture.
TEST_F(GachaDrawTest, CountOutsideOneToElevenOnlyReportsAShortage) {
    loadOffers({offer({{"id", 1}, {"category", 1}, {"money_type", 1}, {"one_price", 200},
                       {"ren_price", 300}, {"ren_chara", 12}})});
    loadUser({{"friend_point", 5000}});
    openGacha(MenuState::Gacha_Friend);
    GachaButton* button = drawButtons()[1];
    EXPECT_EQ(button->getChildByName("number"), nullptr);
    ASSERT_TRUE(tapVisible(button));
    runFrames(2);
    EXPECT_TRUE(contains(shownWindowTexts(), "必要300 所持5000"));
    EXPECT_EQ(shownWindowButtons(), (std::vector<std::string>{"OK"}));
}

// The answer lowers limit_cnt from 1 to 0 on a deletable offer, which takes it out of GachaInfo
// while its draw is still being handled. All ten characters must still reach the reveal, so that
// handling cannot count on finding the offer in the list afterwards.
TEST_F(GachaDrawTest, LastDrawOfADeletableOfferFinishesThoughTheAnswerRemovesIt) {
    const json11::Json::object limited{{"id", 1},          {"category", 1},
                                       {"money_type", 1},  {"is_delete", true},
                                       {"limit_max_cnt", 1}, {"limit_cnt", 1},
                                       {"bonus_count", 1}, {"bonus_time_left", 600}};
    loadOffers({offer(limited)});
    loadUser({{"friend_point", 5000}});
    openGacha(MenuState::Gacha_Friend);
    drawWith(drawButtons()[1]);
    json11::Json::object answer = drawAnswer(3, 10, {}).object_items();
    json11::Json::object result = answer["result"].object_items();
    json11::Json::object usedUp = offer(limited);
    usedUp["limit_cnt"] = 0;
    result["gacha_info"] = json11::Json::array{usedUp};
    answer["result"] = result;
    answerPending(answer);
    EXPECT_FALSE(GachaInfo::getInstance().hasData(GachaData::Category::Friend));
    EXPECT_EQ(menu->getGachaMultipleSelectData().size(), 10u);
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Gacha_Draw);
}

// Here the request is over while the window is still open: indicator and API name are gone, yet
// the page changes only after OK.
TEST_F(GachaDrawTest, OutsidePeriodAnswerEndsTheRequestAtOnceAndGoesBack) {
    openGacha(MenuState::Gacha_Friend);
    drawWith(drawButtons()[0]);
    answerPending(json11::Json::object{{"result_code", 58}});
    runFrames(2);
    EXPECT_FALSE(indicatorShown());
    EXPECT_EQ(GameManager::getInstance().getAPIName(), "");
    EXPECT_TRUE(contains(shownWindowTexts(), "期間外です"));
    EXPECT_EQ(menu->getState(), MenuState::Gacha_Friend);
    ASSERT_TRUE(tapWindowButton("OK"));
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Gacha);
}

// Unlike code 58, this keeps the indicator up while the retry window waits for a choice; declining
// is what clears the indicator and the API name.
TEST_F(GachaDrawTest, OtherCodesOfferARetryWhoseNoGoesBack) {
    openGacha(MenuState::Gacha_Friend);
    drawWith(drawButtons()[0]);
    // A code without a system-wide meaning.
    answerPending(json11::Json::object{{"result_code", 62}});
    runFrames(2);
    // The cast gives null both when the window is missing and when the node has another type, so
    // the check must come before the button is used.
    auto* retry = dynamic_cast<WindowBase*>(menu->getChildByName("menu_retry_window"));
    ASSERT_NE(retry, nullptr);
    EXPECT_TRUE(indicatorShown());
    ASSERT_TRUE(tapVisible(retry->getButton(1), "the retry window's no"));
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Gacha);
    EXPECT_FALSE(indicatorShown());
    EXPECT_EQ(GameManager::getInstance().getAPIName(), "");
}

}  // namespace
}  // namespace menu_scene_test
