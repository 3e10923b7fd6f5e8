/*
 * Checks the stage list of an area: which stages it shows, how event stages are marked, and what a
 * tap on a row leads to. SetUp writes small master tables, and openArea() then loads the player's
 * progress, enters the menu and pushes the screen with the area selected. A tap either selects the
 * stage and opens the helper choice, or opens a window that names the reason for the refusal.
 * Events must be given before openArea(), as the tests do, so that the screen finds them on entry.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "QuestScreenTest.h"
#include "app/GameManager.h"
#include "data/StageNameList.h"
#include "data/UserData.h"
#include "menu/MenuStateTable.h"
#include "menu/quest/MenuState_Home_StageSelect.h"
#include "menu/quest/StageButton.h"

namespace menu_scene_test {
namespace {

using json11::Json;

// The colour expected on the row of a one-challenge stage that has been cleared.
const engine::Color3B kGrey(127, 127, 127);

// Main areas 1 to 3 of 10 stages each, event area 4 (category 3) and episode-like area 5
// (category 2). Stages 301-303 cost 7, 401 and 402 cost 7, 403 costs 40, 501 costs 20. The
// player has 18 of 30 stamina.
class MenuState_Home_StageSelectTest : public QuestScreenTest {
protected:
    void SetUp() override {
        QuestScreenTest::SetUp();
        writeAreas(
            "1\t11\t1\t1\t0\t0\n2\t12\t2\t1\t0\t0\n3\t13\t3\t1\t0\t0\n"
            "4\t14\t4\t3\t0\t0\n5\t15\t5\t2\t0\t0\n",
            "11\t森\n12\t湖\n13\t山\n14\t祭\n15\t島\n");
        writeAreaStages({10, 10, 10, 3, 1});
        writeMaster("stage_data.tsv",
                    "stageID\tstageNameID\tareaID\tstamina\tcategory\n"
                    "301\t1\t3\t7\t1\n302\t2\t3\t7\t1\n303\t3\t3\t7\t1\n"
                    "401\t4\t4\t7\t1\n402\t5\t4\t7\t1\n403\t6\t4\t40\t1\n501\t7\t5\t20\t1\n");
        writeMaster("stage_name.tsv",
                    "stageNameID\tstageName\n1\t山1\n2\t山2\n3\t山3\n"
                    "4\t祭1\n5\t祭2\n6\t祭3\n7\t島1\n");
        // Loaded only after the table above is written, since the rows take their names from this
        // list.
        StageNameList::getInstance().load();
        addFrames({"mui000101_04.png", "mui000101_05.png", "mui000101_38.png"});
        // The screen under test is registered for real, while the two screens it can lead to are
        // scripted.
        MenuStateTable::getInstance().add(MenuState::Home_StageSelect,
                                          &MenuState_Home_StageSelect::create);
        script(MenuState::Home_HelperSelect);
        script(MenuState::Shop_Stamina);
    }
    // The cleared count runs over all the main areas, not just this one. Event tests leave it at
    // 0, which does not keep the stages of areas 4 and 5 off the list.
    void openArea(int areaID, int cleared = 0) {
        loadUser({{"normal_quest_clear_stage", cleared}});
        ASSERT_NE(enterMenu(MenuScene::Flag::FromLogin), nullptr);
        // Reset to 0, so that a stage ID found later must come from the tap, and a 0 proves that a
        // refusal selected nothing.
        GameManager::getInstance().setSelectedStageID(0);
        menu->setSelectedAreaID(areaID);
        // The area is set both in the menu and in the GameManager before the screen is pushed.
        GameManager::getInstance().setSelectedAreaID(areaID);
        change(MenuStateHistory::Push, MenuState::Home_StageSelect);
        ASSERT_EQ(menu->getState(), MenuState::Home_StageSelect);
    }
    // The stage name of each stage row, top first.
    std::vector<std::string> stageRows() const {
        std::vector<std::string> rows;
        // Cell 0 is the header with the area's name, so the stages begin at 1. The loop ends at
        // the first missing cell, and the first text of a row is taken as the stage name.
        for (int row = 1; cell(row) != nullptr; ++row)
            rows.push_back(textsUnder(cell(row)).front());
        return rows;
    }
    // Builds one area's event record: the three arrays hold the IDs of its cleared, started and
    // one-challenge stages.
    static Json eventStage(int areaID, Json::array cleared, Json::array started,
                           Json::array oneChallenge) {
        return Json::object{{"area_id", areaID},
                            {"clear_stage", cleared},
                            {"selected_stage", started},
                            {"is_one_challenge", oneChallenge},
                            {"time", 86400},
                            {"timestamp_first", 0}};
    }
    void tapRow(int row) {
        ASSERT_NE(cell(row), nullptr) << row;
        ASSERT_TRUE(tapVisible(cell(row)));
    }
};

TEST_F(MenuState_Home_StageSelectTest, MainAreaListsTheClearedStagesAndTheNextNewestFirst) {
    // Areas 1 and 2 use up 20 stages. With 22 cleared, 301 and 302 are done and 303 is next, which
    // makes three rows; with 20 only 301 is open; 15 ends within area 2, so area 3 has no rows.
    struct Case {
        const char* what;
        int cleared;
        std::vector<std::string> expected;
    } const cases[] = {
        {"two stages of the area cleared", 22, {"山3", "山2", "山1"}},
        {"only the area's first stage open", 20, {"山1"}},
        {"area beyond the progress", 15, {}},
    };
    for (const Case& c : cases) {
        openArea(3, c.cleared);
        EXPECT_EQ(stageRows(), c.expected) << c.what;
        EXPECT_NE(findNodeByText("山", cell(0)), nullptr) << c.what;
        EXPECT_EQ(menu->getHeaderState(), MenuScene::HeaderState::Full) << c.what;
        EXPECT_EQ(menu->getFooterState(), MenuScene::FooterState::Sub) << c.what;
    }
}

TEST_F(MenuState_Home_StageSelectTest, EventStagesShowTheirRecordsMarksAndOneChallengeLook) {
    // 401 and 402 are one-challenge stages here, but only 401 is cleared, so it alone turns grey.
    giveEvents({}, {eventStage(4, {401}, {401, 402}, {401, 402})});
    // The started stages are this device's own, kept when a quest starts.
    UserData::getInstance().copyEventSelectedStage(4, 402);
    openArea(4);
    ASSERT_EQ(stageRows(), (std::vector<std::string>{"祭3", "祭2", "祭1"}));
    // 403 never started, 402 started once-only, 401 cleared once-only.
    EXPECT_EQ(badgeOf(cell(1)), "new");
    EXPECT_TRUE(textsNamed(cell(1), "alertText").empty());
    EXPECT_EQ(badgeOf(cell(2)), "");
    EXPECT_EQ(textsNamed(cell(2), "alertText").size(), 1u);
    EXPECT_EQ(badgeOf(cell(3)), "cleared");
    EXPECT_EQ(textsNamed(cell(3), "alertText").size(), 1u);
    EXPECT_EQ(cell(3)->getColor(), kGrey);
    EXPECT_NE(cell(2)->getColor(), kGrey);
}

TEST_F(MenuState_Home_StageSelectTest, StageThatPassesSelectsItAndOpensTheHelperChoice) {
    openArea(3, 22);
    // The newest stage comes first, so row 2 of 303, 302, 301 is stage 302. Its cost of 7 is
    // within the 18 stamina the player has.
    tapRow(2);
    finishChange();
    EXPECT_EQ(GameManager::getInstance().getSelectedStageID(), 302);
    EXPECT_EQ(menu->getState(), MenuState::Home_HelperSelect);
    EXPECT_EQ(soundCount("mn_m00"), 1);
    EXPECT_EQ(soundCount("mn_m03"), 0);
}

TEST_F(MenuState_Home_StageSelectTest, TapOnTheHeaderDoesNothing) {
    openArea(3, 22);
    ASSERT_TRUE(tapText("山"));
    runSeconds(0.5f);
    EXPECT_EQ(menu->getState(), MenuState::Home_StageSelect);
    EXPECT_EQ(shownWindowName(), "");
    EXPECT_EQ(soundCount("mn_m00"), 0);
}

TEST_F(MenuState_Home_StageSelectTest, RefusedStartOpensOneWindowUnderTheDimmedBlocker) {
    // Row 3 of area 4 is 401, cleared once and not open again. Row 1 is 403, whose cost of 40
    // exceeds even the maximum of 30. Area 5 has only 501: its cost of 20 is below the maximum but
    // above the 18 at hand, so the window offers the way to the shop.
    struct Case {
        const char* what;
        int areaID;
        int row;
        std::string title;
        std::string button;
        MenuState after;
    } const cases[] = {
        {"cleared one-challenge stage", 4, 3, "クエスト回数制限", "OK",
         MenuState::Home_StageSelect},
        {"cost above the maximum", 4, 1, "スタミナ上限値が足りません", "OK",
         MenuState::Home_StageSelect},
        {"short of stamina, to the shop", 5, 1, "スタミナが足りません", "はい",
         MenuState::Shop_Stamina},
        {"short of stamina, stay", 5, 1, "スタミナが足りません", "いいえ",
         MenuState::Home_StageSelect},
    };
    for (const Case& c : cases) {
        giveEvents({}, {eventStage(4, {401}, {401}, {401})});
        openArea(c.areaID);
        // The sounds add up over the cases, so each case compares with its own starting count.
        const int refusals = soundCount("mn_m03");
        tapRow(c.row);
        const std::vector<std::string> texts = shownWindowTexts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), c.title), texts.end()) << c.what;
        // One disabler is held while the window is open and must be given back after the button,
        // or the menu would stay blocked.
        EXPECT_EQ(menu->getDisablerCount(), 1) << c.what;
        EXPECT_EQ(soundCount("mn_m03"), refusals + 1) << c.what;
        ASSERT_TRUE(tapWindowButton(c.button)) << c.what;
        finishChange();
        EXPECT_EQ(menu->getState(), c.after) << c.what;
        EXPECT_EQ(menu->getDisablerCount(), 0) << c.what;
        EXPECT_EQ(GameManager::getInstance().getSelectedStageID(), 0) << c.what;
    }
}

TEST_F(MenuState_Home_StageSelectTest, StaminaCampaignHalvesTheCostChecked) {
    // The campaign names area 5, the area opened below. Without it the cost of 20 would be
    // refused, since the player has 18.
    giveEvents(
        {Json::object{{"id", 1}, {"event_type", 3}, {"area_id", Json::array{5}}, {"time", 3600}}},
        {});
    openArea(5);
    ASSERT_TRUE(
        dynamic_cast<MenuState_Home_StageSelect*>(menu->getMenuState().get())->getStaminaHalf());
    // 20 halved is 10, within the player's 18.
    tapRow(1);
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Home_HelperSelect);
    EXPECT_EQ(GameManager::getInstance().getSelectedStageID(), 501);
}

}  // namespace
}  // namespace menu_scene_test
