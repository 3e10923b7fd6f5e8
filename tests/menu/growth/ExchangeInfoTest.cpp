/*
 * Checks the details screen of one exchange offer: which of the player's characters can pay for
 * it, when the button takes a tap, what is sent to the server and what changes once it answers. A
 * test gives the box first, then calls openOffer, which writes the master row and the live offer
 * before opening the screen. confirmYes sends the request and answerPending delivers the reply,
 * after which the completion window or an error leads back to the offer list. Most helpers read
 * the shown nodes, so they need the details screen to be open.
 */
#include <gtest/gtest.h>

#include "ExchangeTest.h"
#include "data/UserData.h"
#include "engine/Label.h"
#include "menu/growth/ExchangeCompletionWindow.h"
#include "menu/growth/MenuState_Chara_Exchange_Info.h"
#include "ui/MenuAlertWindow.h"
#include "ui/MenuStandardButton.h"

#include <string>
#include <vector>

namespace menu_scene_test {
namespace {

constexpr int kA = 401;
constexpr int kB = 402;
constexpr int kCategory = 1;
constexpr int kOffer = 12;

class ExchangeInfoTest : public ExchangeTest {
protected:
    // Offer 12 of a character 301 at level 5 for materials, live with the given counts.
    void openOffer(const std::vector<int>& materials, const LiveOffer& live = {kOffer, 3600}) {
        // The fields after the category are the reward type (1 for a character), character ID,
        // level and amount. A gem offer below uses type 2 with an amount instead.
        writeOffers({{kOffer, kCategory, 1, 301, 5, 0, materials}});
        // An offer needs both its master row and its live record, so the two are given before the
        // screen opens.
        giveOffers({live});
        openDetails(kCategory, kOffer);
    }
    MenuStandardButton* button() const {
        return dynamic_cast<MenuStandardButton*>(
            findNamed(contents(), MenuState_Chara_Exchange_Info::kExchangeButtonName));
    }
    // The button shows white when it takes a tap, grey when it refuses one.
    bool enabled() const { return button()->getColor() == engine::Color3B::WHITE; }
    // Depth first, starting with root itself; the first match in children order wins.
    static engine::Node* findNamed(engine::Node* root, const std::string& name) {
        if (root->getName() == name)
            return root;
        for (engine::Node* child : root->getChildren()) {
            if (engine::Node* found = findNamed(child, name))
                return found;
        }
        return nullptr;
    }
    // The material panel: the parent of the grid's icons.
    engine::Node* materialPanel() const {
        return findNodeByText("必要なキャラ", contents())->getParent();
    }
    // The icons are tagged with their cell index, 0 to 9.
    engine::Node* materialIcon(int k) const { return materialPanel()->getChildByTag(k); }
    // The texts shown over material cell k (notice and count), in children order.
    std::vector<std::string> cellTexts(int k) const {
        std::vector<std::string> shown;
        const engine::Vec2 at = materialIcon(k)->getPosition();
        for (engine::Node* child : materialPanel()->getChildren()) {
            const engine::Vec2 p = child->getPosition();
            // A text belongs to the cell by its place alone: the notice sits on the icon's
            // position and the count 47 below it. Labels with an empty text are left out.
            if (!textOf(child).empty() && (p == at || p == at - engine::Vec2(0, 47)))
                shown.push_back(textOf(child));
        }
        return shown;
    }
    bool shows(const std::string& text) const {
        return findNodeByText(text, contents()) != nullptr;
    }
    void confirmYes() {
        ASSERT_TRUE(tapVisible(button(), "the exchange button"));
        // Gives the confirmation time to open before its button is tapped.
        runSeconds(0.3f);
        ASSERT_TRUE(tapText("はい", contents()));
        runFrames(1);
    }
    json11::Json success() const {
        // The result is empty, so the changes to box and count seen after it are made by the
        // client from its own data.
        return json11::Json::object{{"result_code", 0}, {"result", json11::Json::object{}}};
    }
};

TEST_F(ExchangeInfoTest, MatchingDecidesNoticesCountsAndTheButton) {
    // The count shows how many are owned, locked and team members included, while only free ones
    // can pay. In "A, A with one free A" the first cell takes the character and the second has
    // none left, though its count still says 1. In "A, B, A" the repeat after another material
    // asks for no second character, so one A is enough.
    const struct {
        const char* what;
        std::vector<Own> box;
        std::vector<int> team;
        std::vector<int> materials;
        bool enabled;
        std::vector<std::vector<std::string>> cells;
    } cases[] = {
        {"three free of one", {{1, kA}, {2, kA}, {3, kA}}, {}, {kA}, true, {{"3体所持"}}},
        {"one not owned", {{1, kA}}, {}, {kA, kB}, false, {{"1体所持"}, {"不足", "0体所持"}}},
        {"the only A locked",
         {{1, kA, true}, {2, kB}},
         {},
         {kA, kB},
         false,
         {{"ロック中", "1体所持"}, {"1体所持"}}},
        {"the only A in a team",
         {{1, kA}, {2, kB}},
         {1},
         {kA, kB},
         false,
         {{"使用中", "1体所持"}, {"1体所持"}}},
        {"A, A with one free A",
         {{1, kA}},
         {},
         {kA, kA},
         false,
         {{"1体所持"}, {"不足", "1体所持"}}},
        {"A, B, A with one free A",
         {{1, kA}, {2, kB}},
         {},
         {kA, kB, kA},
         true,
         {{"1体所持"}, {"1体所持"}, {"1体所持"}}},
        {"no materials", {}, {}, {}, true, {}},
    };
    // All cases share one running menu, so each gives its own box and team before opening.
    for (const auto& c : cases) {
        giveBox(c.box, c.team);
        openOffer(c.materials);
        ASSERT_NE(button(), nullptr) << c.what;
        EXPECT_EQ(enabled(), c.enabled) << c.what;
        for (size_t k = 0; k < c.cells.size(); ++k)
            EXPECT_EQ(cellTexts(static_cast<int>(k)), c.cells[k]) << c.what << " cell " << k;
        // The cells after the materials are empty slots without counts.
        for (int k = static_cast<int>(c.materials.size()); k < 10; ++k) {
            // The grid has ten cells whatever the number of materials.
            ASSERT_NE(materialIcon(k), nullptr) << c.what;
            EXPECT_TRUE(cellTexts(k).empty()) << c.what << " cell " << k;
        }
        // One step back to the offer list and one out of it, so the next case starts from the same
        // place.
        change(MenuStateHistory::Back, MenuState::None);
        change(MenuStateHistory::Back, MenuState::None);
    }
}

TEST_F(ExchangeInfoTest, CountTestBlocksExhaustedOffersOnly) {
    giveBox({{1, kA}});
    // A maximum of 0 means no limit, so 9 exchanges do not block. With a maximum of 3, two used
    // leave one, and three used leave none.
    const struct {
        int max;
        int now;
        bool enabled;
    } cases[] = {{0, 9, true}, {3, 2, true}, {3, 3, false}};
    for (const auto& c : cases) {
        openOffer({kA}, {kOffer, 3600, c.max, c.now});
        EXPECT_EQ(enabled(), c.enabled) << c.max << "/" << c.now;
        EXPECT_EQ(shows(MenuState_Chara_Exchange_Info::kCountOverNotice), !c.enabled)
            << c.max << "/" << c.now;
        change(MenuStateHistory::Back, MenuState::None);
        change(MenuStateHistory::Back, MenuState::None);
    }
}

TEST_F(ExchangeInfoTest, DeadlinePassesOnlyAfterTheEndTime) {
    giveBox({{1, kA}});
    // An offer that ends in three seconds, short enough to run out while the screen is open.
    openOffer({kA}, {kOffer, 3});
    // The clock reaches the end time exactly: not passed yet.
    while (UserData::getInstance().getExchangeData().at(kOffer).getRemainingSeconds() > 0)
        runFrames(1);
    EXPECT_TRUE(enabled());
    EXPECT_FALSE(shows(MenuState_Chara_Exchange_Info::kDeadlineNotice));
    // A little over a second puts the clock past the end time by at least one whole second, which
    // the deadline test needs.
    runSeconds(1.1f);
    EXPECT_FALSE(enabled());
    EXPECT_TRUE(shows(MenuState_Chara_Exchange_Info::kDeadlineNotice));
}

TEST_F(ExchangeInfoTest, ExhaustedOfferPastItsDeadlineShowsOnlyTheCountNotice) {
    giveBox({{1, kA}});
    // Ends in one second, with the single allowed exchange already used.
    openOffer({kA}, {kOffer, 1, 1, 1});
    // Well past the deadline, so both reasons apply and the count has to win.
    runSeconds(3);
    EXPECT_TRUE(shows(MenuState_Chara_Exchange_Info::kCountOverNotice));
    EXPECT_FALSE(shows(MenuState_Chara_Exchange_Info::kDeadlineNotice));
}

TEST_F(ExchangeInfoTest, ExchangeGivesUpTheLowestBoxIndicesAndRaisesTheCount) {
    // A at box indices 1 and 3 (unique IDs 11 and 13), B at 2 (12).
    giveBox({{10, kB}, {11, kA}, {12, kB}, {13, kA}, {14, kA}});
    // A lies at box indices 1, 3 and 4, and two are wanted: the first two are taken and 14 stays.
    openOffer({kA, kA}, {kOffer, 3600, 5, 1});
    confirmYes();
    EXPECT_EQ(server->lastReceived().apiName, "exchange_character");
    // The request names unique IDs, not character IDs, in box order.
    EXPECT_EQ(server->lastReceived().data().dump(),
              R"({"exchange_id": 12, "exchange_item": {"material": [11, 13]}})");
    answerPending(success());
    EXPECT_EQ(boxUniqueIDs(), (std::vector<int>{10, 12, 14}));
    // One exchange was used before, so the success makes it two.
    EXPECT_EQ(UserData::getInstance().getExchangeData().at(kOffer).exchange_now_count, 2);
    ASSERT_NE(menu->getChildByName(ExchangeCompletionWindow::kWindowName), nullptr);
    EXPECT_NE(findNodeByText("交換完了", menu), nullptr);

    // Loading again after a restart shows that the new count was stored and not just kept in
    // memory.
    restart();
    UserData::getInstance().loadExchangeData();
    EXPECT_EQ(UserData::getInstance().getExchangeData().at(kOffer).exchange_now_count, 2);
}

TEST_F(ExchangeInfoTest, RepeatedMaterialAfterAnotherTakesOneCharacterOnce) {
    giveBox({{11, kA}, {12, kB}});
    openOffer({kA, kB, kA});
    confirmYes();
    // Three materials but two IDs: the last A is covered by 11, which must not be sent twice.
    EXPECT_EQ(server->lastReceived().data().dump(),
              R"({"exchange_id": 12, "exchange_item": {"material": [11, 12]}})");
}

TEST_F(ExchangeInfoTest, ErrorCodeShowsTheErrorAndGoesBackWithNothingChanged) {
    giveBox({{11, kA}});
    openOffer({kA}, {kOffer, 3600, 5, 1});
    confirmYes();
    // An error answer has no result. The box and the count must stay as they were before the
    // request.
    answerPending(json11::Json::object{{"result_code", 1234}});
    EXPECT_EQ(shownWindowTexts(), (std::vector<std::string>{"エラー", "OK"}));
    ASSERT_TRUE(tapWindowButton("OK"));
    // Leaves time for the window to close and for the change back to the list.
    runSeconds(1);
    EXPECT_EQ(menu->getState(), MenuState::Chara_Exchange);
    EXPECT_EQ(boxUniqueIDs(), (std::vector<int>{11}));
    EXPECT_EQ(UserData::getInstance().getExchangeData().at(kOffer).exchange_now_count, 1);
}

TEST_F(ExchangeInfoTest, NoLeavesForTheOfferList) {
    giveBox({{11, kA}});
    openOffer({kA});
    ASSERT_TRUE(tapVisible(button(), "the exchange button"));
    // The button turns grey while the question is open, so a second tap cannot ask again.
    EXPECT_FALSE(enabled());
    runSeconds(0.3f);
    ASSERT_TRUE(tapText("いいえ", contents()));
    runSeconds(1);
    // No goes back to the list, not to the details, and leaves no request waiting.
    EXPECT_EQ(menu->getState(), MenuState::Chara_Exchange);
    EXPECT_EQ(server->pendingCount(), 0u);
}

TEST_F(ExchangeInfoTest, OfferWhoseRecordWentIsNotCreatedBySuccess) {
    giveBox({{11, kA}});
    openOffer({kA});
    // Takes the record away under the open screen; the frames that follow have to cope with an ID
    // that is no longer in the map.
    UserData::getInstance().mExchangeMap.clear();
    runFrames(2);
    EXPECT_TRUE(enabled());
    confirmYes();
    answerPending(success());
    // Raising the count must not insert a new record for the missing ID. The material is given up
    // all the same.
    EXPECT_TRUE(UserData::getInstance().getExchangeData().empty());
    EXPECT_EQ(boxUniqueIDs(), std::vector<int>{});
}

TEST_F(ExchangeInfoTest, CompletionWindowClosesOnceByOkOrCurtain) {
    for (const bool byCurtain : {false, true}) {
        giveBox({{11, kA}});
        openOffer({kA});
        confirmYes();
        answerPending(success());
        // After this the opening run is over, which the vertical scale of 1 confirms.
        runSeconds(0.3f);
        engine::Node* window = menu->getChildByName(ExchangeCompletionWindow::kWindowName);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->getScaleY(), 1);
        // The screen corner is outside the window, so the tap lands on the curtain.
        if (byCurtain)
            tap(engine::Vec2(5, 5));
        else
            ASSERT_TRUE(tapText("OK", window));
        // A second close inside the run does nothing more.
        tap(engine::Vec2(5, 5));
        // Counted after both taps: the sound comes later, with the close itself, so exactly one
        // more means that the second tap started no second close.
        const int backs = soundCount("mn_m01");
        runSeconds(0.5f);
        EXPECT_EQ(soundCount("mn_m01"), backs + 1) << byCurtain;
        EXPECT_EQ(menu->getChildByName(ExchangeCompletionWindow::kWindowName), nullptr);
        EXPECT_EQ(menu->getChildByName(ExchangeCompletionWindow::kCurtainName), nullptr);
        runSeconds(1);
        EXPECT_EQ(menu->getState(), MenuState::Chara_Exchange) << byCurtain;
        // Leaves the list too, so that the second round opens the offer afresh.
        change(MenuStateHistory::Back, MenuState::None);
    }
}

TEST_F(ExchangeInfoTest, BackKeyRemovesTheCompletionWindowAtOnce) {
    giveBox({{11, kA}});
    openOffer({kA});
    confirmYes();
    answerPending(success());
    runSeconds(0.3f);
    pressBack();
    // A single frame is enough here, unlike a close by OK or curtain, which needs its run.
    runFrames(1);
    EXPECT_EQ(menu->getChildByName(ExchangeCompletionWindow::kWindowName), nullptr);
    EXPECT_EQ(menu->getChildByName(ExchangeCompletionWindow::kCurtainName), nullptr);
    runSeconds(1);
    EXPECT_EQ(menu->getState(), MenuState::Chara_Exchange);
}

// A plain TEST, as messageOf is static and needs no scene. A type without a message, such as 0,
// gives an empty text.
TEST(ExchangeCompletionWindowTest, MessageByRewardType) {
    EXPECT_EQ(ExchangeCompletionWindow::messageOf(1),
              "キャラを獲得しました！<br><br>キャラBOXにて確認してください。");
    EXPECT_EQ(ExchangeCompletionWindow::messageOf(3),
              "コインを獲得しました！<br><br>※直接加算されております。<br>"
              "また反映には少々時間がかかります。");
    EXPECT_EQ(ExchangeCompletionWindow::messageOf(0), "");
}

TEST_F(ExchangeInfoTest, GemOfferShowsItsAmountInAShorterFrame) {
    giveBox({{11, kA}});
    openOffer({kA});
    // Measured on a character offer first, as the gem frame is defined by its difference from it.
    const float characterHeight = button()->getParent()->getContentSize().height;
    // Goes back only as far as the list. The chosen exchange ID stays, so the push below opens the
    // same offer with its new master row.
    change(MenuStateHistory::Back, MenuState::None);
    writeOffers({{kOffer, kCategory, 2, 0, 0, 500, {kA}}});
    change(MenuStateHistory::Push, MenuState::Chara_Exchange_Info);
    EXPECT_EQ(button()->getParent()->getContentSize().height, characterHeight - 50);
    EXPECT_TRUE(shows("500ジェム 獲得できます！"));
    // The reward panel is still in the tree, only invisible, so its caption can be found.
    EXPECT_FALSE(findNodeByText("獲得できるジェム", contents())->getParent()->isVisible());
}

TEST_F(ExchangeInfoTest, LongPressesOpenTheDetailsOfMaterialAndReward) {
    giveBox({{11, kA}});
    openOffer({kA});
    // 10 is too short for a long press and 17 is long enough; the first hold must leave the screen
    // where it is.
    hold(centreOf(materialIcon(0)), 10);
    runSeconds(1);
    EXPECT_EQ(menu->getState(), MenuState::Chara_Exchange_Info);
    hold(centreOf(materialIcon(0)), 17);
    runSeconds(1);
    EXPECT_EQ(menu->getState(), MenuState::Chara_Common_CharaDetailsByCharaID);
    EXPECT_EQ(menu->getSelectedCharaID(), kA);
    EXPECT_GE(soundCount("mn_m00"), 1);

    change(MenuStateHistory::Back, MenuState::None);
    engine::Node* reward = findNodeByText("獲得できるキャラ", contents())->getParent();
    // Aims 40 below the panel's centre, where the reward takes the press.
    hold(centreOf(reward) + engine::Vec2(0, -40), 17);
    runSeconds(1);
    // The reward comes at a fixed level, so its details open in the state that carries a level; a
    // material's details go by character ID alone.
    EXPECT_EQ(menu->getState(), MenuState::Chara_Common_CharaDetailsByCharaIDWithLevel);
    EXPECT_EQ(menu->getSelectedCharaID(), 301);
    EXPECT_EQ(menu->getSelectedCharaLv(), 5);
}

}  // namespace
}  // namespace menu_scene_test
