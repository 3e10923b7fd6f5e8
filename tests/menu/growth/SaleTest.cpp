/*
 * Follows a sale from picking characters through the confirmation's panels to the server's answer.
 * The tests lay picks and the sold flag on the menu, enter the selection and go on to the
 * confirmation, which shows the warnings that apply before the final panel. Yes on that last panel
 * credits the price at once and sends the request; the answer then removes the characters or takes
 * the credit back. Picks are box indices, while the request carries unique IDs.
 */
#include <gtest/gtest.h>

#include "GrowthTest.h"
#include "data/CharaData.h"
#include "data/TeamData.h"
#include "data/UserData.h"
#include "menu/MenuStateTable.h"
#include "menu/chara_view/MenuCharaSprite.h"
#include "menu/chara_view/MenuStateTemplate_MultipleSelectCharaScrollView.h"
#include "menu/growth/MenuState_Chara_Sell.h"
#include "menu/growth/MenuState_Chara_Sell_Info.h"
#include "menu/growth/SalePreview.h"

#include <algorithm>
#include <string>
#include <vector>

namespace menu_scene_test {
namespace {

const char* const kFinalLine = "売却内容";
const char* const kRareLine = "レアな素材";
const char* const kLevelledLine = "強化済みの素材";
const std::vector<std::string> kPanels{kFinalLine, kRareLine, kLevelledLine};

// Box records of the fixture: 0 base price 100 at level 5 (rarity 3), 1 price 10 at level 1
// (rarity 2), 2 price 50 at level 1 (rarity 4), 3 price 10 at level 2 (rarity 2).
class SaleTest : public GrowthTest {
protected:
    void SetUp() override {
        GrowthTest::SetUp();
        MenuStateTable& table = MenuStateTable::getInstance();
        // Both screens must be in the table before a change to them can create them.
        table.add(MenuState::Chara_Sell, &MenuState_Chara_Sell::create);
        table.add(MenuState::Chara_Sell_Info, &MenuState_Chara_Sell_Info::create);
        loadUser({{"coin", 1000}});
    }
    // The selection as the top menu opens it, then the picks kept on the blackboard.
    void openSelection(const std::vector<int32_t>& kept = {}, bool sold = false) {
        open(MenuState::Chara);
        // Written before the change, since the selection reads picks and flag as it is entered. It
        // then drops locked picks, so the list may come out shorter.
        menu->getCharaMultipleSelectData() = kept;
        menu->setIsSold(sold);
        change(MenuStateHistory::Push, MenuState::Chara_Sell);
        ASSERT_EQ(menu->getState(), MenuState::Chara_Sell);
    }
    void openConfirmation(const std::vector<int32_t>& chosen) {
        // Goes by way of the selection, so the chosen records must pass its check on entry, and a
        // No has a screen to return to.
        openSelection(chosen);
        change(MenuStateHistory::Push, MenuState::Chara_Sell_Info);
        ASSERT_EQ(menu->getState(), MenuState::Chara_Sell_Info);
    }
    // Hides the base's function of the same name, so the call has to be qualified to be found.
    std::string openPanel() const { return GrowthTest::openPanel(kPanels); }
    bool answerPanel(const std::string& answer) { return GrowthTest::answerPanel(kPanels, answer); }
    // Yes through every warning and the final panel.
    void confirmSale() {
        // Ends at the final panel, or when no panel is open, which the ASSERT after the loop is
        // left to report.
        while (openPanel() != kFinalLine && !openPanel().empty())
            ASSERT_TRUE(answerPanel("はい"));
        ASSERT_TRUE(answerPanel("はい"));
        runFrames(1);
        ASSERT_EQ(server->lastReceived().apiName, "sell_character");
    }
    // The confirmation's icon of a slot.
    engine::Node* slotIcon(int slot) const {
        for (engine::Node* child : contents()->getChildren()) {
            // slot is a place in the selection, not a box index. A child without such a tag gives
            // null, and the cast passes null through, so the search goes on.
            if (auto* icon = dynamic_cast<MenuCharaSprite*>(child->getChildByTag(slot)))
                return icon;
        }
        return nullptr;
    }
    engine::Node* panel() const {
        return contents()->getChildByTag(
            MenuStateTemplate_MultipleSelectCharaScrollView::kPanelTag);
    }
    // The selection panel's value at height y (98 price, 68 count, 38 stock).
    std::string panelValue(float y) const {
        for (engine::Node* child : panel()->getChildren()) {
            if (child->getPosition() == engine::Vec2(449, y))
                return textOf(child);
        }
        // A text the panel does not show, so a missing label fails the comparison instead of
        // crashing on null.
        return "none";
    }
    static json11::Json soldAnswer(int code) {
        return json11::Json::object{{"result_code", code}, {"result", json11::Json::object{}}};
    }
};

TEST_F(SaleTest, PriceAndWarningsFollowTheChosenCharacters) {
    struct Case {
        std::vector<int> records;
        int price;
        bool rare;
        bool levelled;
    };
    // The price sums base price times level: 100 × 5 + 10 × 1 = 510, and 50 × 1 + 10 × 2 = 70.
    // Rarity 4 counts as rare and 3 does not; levelled means above level 1.
    const Case cases[] = {
        {{}, 0, false, false},  {{1}, 10, false, false},  {{0, 1}, 510, false, true},
        {{2}, 50, true, false}, {{2, 3}, 70, true, true},
    };
    UserData& user = UserData::getInstance();
    for (const Case& c : cases) {
        std::vector<const CharaData*> charas;
        for (int record : c.records)
            charas.push_back(user.getChara(record, CharaOwnerType::Player));
        EXPECT_EQ(SalePreview::price(charas), c.price) << c.records.size();
        EXPECT_EQ(SalePreview::hasRare(charas), c.rare) << c.price;
        EXPECT_EQ(SalePreview::hasLevelled(charas), c.levelled) << c.price;
    }
}

TEST_F(SaleTest, WarningsComeBeforeTheFinalPanel) {
    struct Case {
        const char* what;
        std::vector<int32_t> chosen;
        std::vector<std::string> panels;
    };
    const Case cases[] = {
        {"plain", {1}, {kFinalLine}},
        {"rare", {2}, {kRareLine, kFinalLine}},
        {"levelled", {3}, {kLevelledLine, kFinalLine}},
        {"rare and levelled", {1, 2, 3}, {kRareLine, kLevelledLine, kFinalLine}},
    };
    for (const Case& c : cases) {
        openConfirmation(c.chosen);
        runSeconds(0.25f);
        std::vector<std::string> seen{openPanel()};
        while (seen.back() != kFinalLine && !seen.back().empty()) {
            ASSERT_TRUE(answerPanel("はい")) << c.what;
            runSeconds(0.25f);
            seen.push_back(openPanel());
        }
        EXPECT_EQ(seen, c.panels) << c.what;
        for (size_t slot = 0; slot < c.chosen.size(); ++slot) {
            // By the final panel no icon may still pulse or keep a scale the pulse left behind.
            EXPECT_EQ(slotIcon(static_cast<int>(slot))->getNumberOfRunningActions(), 0) << c.what;
            EXPECT_FLOAT_EQ(slotIcon(static_cast<int>(slot))->getScale(), 0.75f) << c.what;
        }
        EXPECT_TRUE(server->received().empty()) << c.what;
    }
}

TEST_F(SaleTest, EachWarningPulsesOnlyTheCharactersItIsAbout) {
    // A rare one at level 1 and a plain one at level 2.
    openConfirmation({2, 3});
    runSeconds(0.25f);
    ASSERT_EQ(openPanel(), kRareLine);
    EXPECT_EQ(slotIcon(0)->getNumberOfRunningActions(), 1);
    EXPECT_EQ(slotIcon(1)->getNumberOfRunningActions(), 0);
    // This yes stops the rare one's pulse, resets its scale and starts the pulse of the levelled
    // one.
    ASSERT_TRUE(answerPanel("はい"));
    ASSERT_EQ(openPanel(), kLevelledLine);
    EXPECT_EQ(slotIcon(0)->getNumberOfRunningActions(), 0);
    EXPECT_FLOAT_EQ(slotIcon(0)->getScale(), 0.75f);
    EXPECT_EQ(slotIcon(1)->getNumberOfRunningActions(), 1);
}

TEST_F(SaleTest, FinalPanelShowsThePrice) {
    openConfirmation({0, 1});
    // The base is at level 5, so the warning for levelled characters comes first and needs its own
    // yes.
    ASSERT_TRUE(answerPanel("はい"));
    ASSERT_EQ(openPanel(), kFinalLine);
    EXPECT_NE(findNodeByText("売却額　510　コイン", contents()), nullptr);
}

TEST_F(SaleTest, NoOnAnyPanelGoesBackWithoutSelling) {
    // One choice for each kind of panel that can come first: final, rare, levelled.
    for (const std::vector<int32_t>& chosen :
         {std::vector<int32_t>{1}, std::vector<int32_t>{2}, std::vector<int32_t>{3}}) {
        openConfirmation(chosen);
        ASSERT_TRUE(answerPanel("いいえ"));
        finishChange();
        EXPECT_EQ(menu->getState(), MenuState::Chara_Sell);
        EXPECT_EQ(menu->getCharaMultipleSelectData(), chosen);
        EXPECT_EQ(UserData::getInstance().getCoin(), 1000);
        EXPECT_TRUE(server->received().empty());
    }
}

TEST_F(SaleTest, YesCreditsThePriceAndSendsTheUniqueIDsInSelectionOrder) {
    openConfirmation({7, 1, 6});
    confirmSale();
    // A unique ID is the box index plus 11, so 7, 1, 6 go out as 18, 12, 17, unsorted. The three
    // bring 10 each, credited while the answer is still pending.
    EXPECT_EQ(server->lastReceived().data().dump(), R"({"chara_info": {"sell": [18, 12, 17]}})");
    EXPECT_EQ(UserData::getInstance().getCoin(), 1030);
    EXPECT_EQ(menu->getIndicatorCount(), 1);
}

TEST_F(SaleTest, SaleRemovesTheCharactersLargestIndexFirstAndStartsTheSelectionAnew) {
    openConfirmation({3, 7, 6});
    confirmSale();
    answerPending(soldAnswer(0));
    EXPECT_EQ(soundCount("mn_m05"), 1);
    // Success sorts the picks from the highest index down, as removing 3 first would shift 6 and
    // 7.
    EXPECT_EQ(menu->getCharaMultipleSelectData(), (std::vector<int32_t>{7, 6, 3}));
    const std::vector<int> box = boxUniqueIDs();
    for (int sold : {14, 17, 18})
        EXPECT_EQ(std::find(box.begin(), box.end(), sold), box.end()) << sold;
    EXPECT_EQ(box.size(), 13u);
    EXPECT_EQ(stored("chara_info").find("\"id\": 17"), std::string::npos);
    // The credit of "yes" (20 + 10 + 10) stays.
    EXPECT_EQ(UserData::getInstance().getCoin(), 1040);
    EXPECT_EQ(menu->getIndicatorCount(), 0);
    // The sold picks last until the selection is entered again; it has to drop them, because their
    // indices now point at other characters.
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Chara_Sell);
    EXPECT_TRUE(menu->getCharaMultipleSelectData().empty());
    EXPECT_FALSE(menu->getIsSold());
    EXPECT_EQ(panelValue(38), "13/100");
    EXPECT_EQ(panelValue(68), "0");
}

TEST_F(SaleTest, RefusedSaleTakesTheCreditBackAndGoesBack) {
    openConfirmation({1});
    confirmSale();
    answerPending(json11::Json::object{{"result_code", 7001}});
    runSeconds(0.3f);
    EXPECT_EQ(UserData::getInstance().getCoin(), 1000);
    const std::vector<std::string> texts = shownWindowTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "エラー"), texts.end());
    ASSERT_TRUE(tapWindowButton("OK"));
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Chara_Sell);
    EXPECT_EQ(boxUniqueIDs().size(), 16u);
    // The refused pick survives the way back, so the player can change it or try again.
    EXPECT_EQ(menu->getCharaMultipleSelectData(), std::vector<int32_t>{1});
    EXPECT_EQ(menu->getDisablerCount(), 0);
}

TEST_F(SaleTest, EntryClearsTheTeamsChangeFlags) {
    UserData::getInstance().getTeam(0)->setChangeFlag(true);
    // Enters the top menu, the selection and the confirmation in turn; the flag must be gone by
    // the end of that path.
    openConfirmation({1});
    EXPECT_FALSE(UserData::getInstance().getTeam(0)->getChangeFlag());
}

TEST_F(SaleTest, SelectionStartsEmptyWhenSoldAndKeepsItsPicksOtherwise) {
    UserData::getInstance().getChara(2, CharaOwnerType::Player)->setLockFlag(true);
    // The sold flag wins over the picks and is used up by the entry.
    openSelection({3, 2, 1}, true);
    EXPECT_TRUE(menu->getCharaMultipleSelectData().empty());
    EXPECT_FALSE(menu->getIsSold());
    EXPECT_EQ(cellOf(3)->getColor(), engine::Color3B::WHITE);

    // Back from the details: the character locked meanwhile drops out, the others move up.
    openSelection({3, 2, 1});
    EXPECT_EQ(menu->getCharaMultipleSelectData(), (std::vector<int32_t>{3, 1}));
    // Record 3 at level 2 is worth 20 and record 1 is worth 10; the stock is what would be left,
    // 16 - 2.
    EXPECT_EQ(panelValue(98), "30");
    EXPECT_EQ(panelValue(68), "2");
    EXPECT_EQ(panelValue(38), "14/100");
}

TEST_F(SaleTest, TapsPickAndUnpickAndTheValuesFollow) {
    openSelection();
    EXPECT_EQ(panelValue(38), "16/100");
    // The power-up base is an ordinary record here and can be picked: 500 + 20 = 520.
    tapCell(0);
    tapCell(3);
    EXPECT_EQ(menu->getCharaMultipleSelectData(), (std::vector<int32_t>{0, 3}));
    EXPECT_EQ(panelValue(98), "520");
    EXPECT_EQ(panelValue(68), "2");
    EXPECT_EQ(panelValue(38), "14/100");
    for (int refused : {kLocked, kInTeam})
        tapCell(refused);
    EXPECT_EQ(soundCount("mn_m03"), 2);
    tapCell(0);
    EXPECT_EQ(menu->getCharaMultipleSelectData(), std::vector<int32_t>{3});
    EXPECT_EQ(panelValue(98), "20");
    // Two picks and one unpick share this sound; the refusals have their own.
    EXPECT_EQ(soundCount("mn_m00"), 3);
}

TEST_F(SaleTest, ResetClearsThePicksAndTheValues) {
    openSelection({1, 3});
    ASSERT_TRUE(tapText("リセット", panel()));
    EXPECT_TRUE(menu->getCharaMultipleSelectData().empty());
    EXPECT_EQ(panelValue(98), "0");
    EXPECT_EQ(panelValue(68), "0");
    EXPECT_EQ(panelValue(38), "16/100");
    EXPECT_EQ(soundCount("mn_m01"), 1);
}

TEST_F(SaleTest, OkOpensTheConfirmationOnlyWithPicks) {
    openSelection();
    const int taps = soundCount("mn_m00");
    // Without picks, OK neither leaves the screen nor makes a sound.
    ASSERT_TRUE(tapText("OK", panel()));
    runFrames(2);
    EXPECT_EQ(menu->getState(), MenuState::Chara_Sell);
    EXPECT_EQ(soundCount("mn_m00"), taps);

    tapCell(1);
    ASSERT_TRUE(tapText("OK", panel()));
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Chara_Sell_Info);
}

TEST_F(SaleTest, LongPressOpensTheBoxDetailsWithoutPicking) {
    openSelection();
    // The details receive the box index and owner type, and the hold must leave no pick behind.
    hold(centreOf(cellOf(3)), 17);
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Chara_Box_CharaDetails);
    EXPECT_EQ(menu->getSelectedCharaIndex(), 3);
    EXPECT_EQ(menu->getSelectedCharaOwnerType(), CharaOwnerType::Player);
    EXPECT_TRUE(menu->getCharaMultipleSelectData().empty());
}

}  // namespace
}  // namespace menu_scene_test
