/*
 * Plays one quest from the choice of the quest type through area, stage, helper and team to the
 * battle, then through the result screens back home. The fixture builds on ResultScreenTest: its
 * SetUp runs first, then tables are written again with more rows and real screens take the place
 * of the recording ones. The single test taps visible texts, finishes each screen change and
 * checks the state before the next tap, so a failure names the step that broke. The start request
 * and its answer pass through the test server, while the battle's result is handed straight to
 * GameManager.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ResultScreenTest.h"
#include "app/GameManager.h"
#include "battle/BattleScene.h"
#include "data/AreaList.h"
#include "data/AreaNameList.h"
#include "data/StageNameList.h"
#include "data/TeamData.h"
#include "data/UserData.h"
#include "engine/FileUtils.h"
#include "engine/ss/ResourceManager.h"
#include "framework/LocalizeString.h"
#include "menu/MenuStateTable.h"
#include "menu/quest/MenuState_Home_HelperInfo.h"
#include "menu/quest/MenuState_Home_HelperSelect.h"
#include "menu/quest/MenuState_Home_StageSelect.h"
#include "menu/quest/MenuState_Home_TeamSelect.h"

namespace menu_scene_test {
namespace {

using json11::Json;

// The whole road of a quest with the real screens: main areas 森, 湖 and Lake of ten stages
// each, of which the player cleared 22, so that stage 301 "Dark pond" of Lake is open.
class QuestRoadTest : public ResultScreenTest {
protected:
    void SetUp() override {
        // The base comes first because it writes and loads the tables and registers the recording
        // screens that the lines below replace.
        ResultScreenTest::SetUp();
        writeMaster(ss::ResourceManager::LENGTH_TABLE, "m_effects\tmef0101\t300\t30\n");
        // The file is read back and written again with two more texts, because writing only the
        // new ones would lose those the base fixtures put there.
        writeMaster("localize_ja.txt",
                    engine::FileUtils::getInstance()->getStringFromFile("localize_ja.txt") +
                        "\"quest/select_helper\" = \"HELPERS\";\n\"decision\" = \"DECIDE\";\n");
        // The base already loaded the shorter file, so the texts are loaded a second time.
        vlt::LocalizeString::getInstance()->load();
        // Every condition column is there, so that none reads another column's value.
        std::string header = "areaID\tareaNameID\ticonID\tcategory\tpriority";
        // With the 5 columns above, 4 types and 9 values make 18 columns, and each row below has 5
        // values and 13 zeros to match. A new column needs a new zero in the rows too.
        for (int i = 1; i <= 4; ++i)
            header += "\tplay_condition_type" + std::to_string(i);
        for (int i = 1; i <= 9; ++i)
            header += "\tplay_condition_value" + std::to_string(i);
        std::string rows;
        // Area 3 takes its name from name row 4, not 3, so a screen that looked names up by area
        // ID would not show Lake.
        for (const char* area : {"1\t1\t1\t1\t0", "2\t2\t2\t1\t0", "3\t4\t7\t1\t0"}) {
            rows += area;
            for (int i = 0; i < 13; ++i)
                rows += "\t0";
            rows += "\n";
        }
        writeMaster("area_data.tsv", header + "\n" + rows);
        writeMaster("area_name.tsv", "areaNameID\tareaName\n1\t森\n2\t湖\n4\tLake\n");
        AreaList::getInstance().load();
        AreaNameList::getInstance().load();
        // Ten stages each give the running sums 10, 20 and 30. The 22 cleared stages lie past 20
        // but below 30, which opens the third area with two of its stages cleared.
        writeAreaStages({10, 10, 10});
        writeMaster("stage_data.tsv",
                    "stageID\tstageNameID\tareaID\tstamina\tcategory\n"
                    "301\t5\t3\t10\t0\n302\t6\t3\t10\t0\n303\t7\t3\t10\t0\n");
        writeMaster("stage_name.tsv",
                    "stageNameID\tstageName\n5\tDark pond\n6\tDeep pond\n7\tLast pond\n");
        StageNameList::getInstance().load();
        // Ranks 12 and 13 differ by 5 in cost, by 2 in stamina and by nothing in friends; the
        // rank-up step of the test relies on the cost.
        writeMaster("rank.tsv", "rank\tcost\tstamina\tfriend\n12\t50\t30\t20\n13\t55\t32\t20\n");
        // The base fixture registered recording screens for the stage list and the team check;
        // adding the numbers again puts the real screens in their place.
        MenuStateTable& table = MenuStateTable::getInstance();
        table.add(MenuState::Home_StageSelect, &MenuState_Home_StageSelect::create);
        table.add(MenuState::Home_HelperSelect, &MenuState_Home_HelperSelect::create);
        table.add(MenuState::Home_HelperInfo, &MenuState_Home_HelperInfo::create);
        table.add(MenuState::Home_TeamSelect, &MenuState_Home_TeamSelect::create);
        UserData::getInstance().setBool("tutorial_quest", true);
        loadUser({{"normal_quest_clear_stage", 22}});
        // The base preselects area 3 and stage 301. Both go back to 0, so that the IDs checked
        // later can only come from the taps.
        GameManager::getInstance().setSelectedAreaID(0);
        GameManager::getInstance().setSelectedStageID(0);
    }
    // Counts the requests of that name the server has received so far, which shows a request sent
    // twice as well as one not sent.
    int requests(const std::string& name) const {
        const std::vector<std::string> names = server->receivedNames();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
};

TEST_F(QuestRoadTest, FromTheQuestTypeToTheBattleAndThroughTheResultsHome) {
    ASSERT_NE(enterMenu(MenuScene::Flag::FromLogin), nullptr);
    menu->setGuestNum({0});
    change(MenuStateHistory::Push, MenuState::Home_QuestType);
    ASSERT_TRUE(tapText("メインストーリーを遊ぶ場合はこちら"));
    finishChange();
    ASSERT_EQ(menu->getState(), MenuState::Home_AreaSelect);
    ASSERT_TRUE(tapText("Lake"));
    finishChange();
    ASSERT_EQ(menu->getState(), MenuState::Home_StageSelect);
    ASSERT_TRUE(tapText("Dark pond"));
    finishChange();
    ASSERT_EQ(menu->getState(), MenuState::Home_HelperSelect);
    EXPECT_EQ(GameManager::getInstance().getSelectedStageID(), 301);
    // F1 is the second friend of the base fixture, with user ID 778 and character 42; both numbers
    // return in the start request.
    ASSERT_TRUE(tapText("F1"));
    finishChange();
    ASSERT_EQ(menu->getState(), MenuState::Home_HelperInfo);
    ASSERT_TRUE(tapText("DECIDE"));
    finishChange();
    ASSERT_EQ(menu->getState(), MenuState::Home_TeamSelect);
    runSeconds(0.3f);
    ASSERT_TRUE(tapNamed("quest_start_button"));
    finishChange();
    ASSERT_EQ(menu->getState(), MenuState::Quest_StartQuest);
    ASSERT_EQ(endAnimations(), 1);  // the doors
    runFrames(2);
    // Exactly one request may go out, and only the doors' animation has been ended by hand before
    // it.
    ASSERT_EQ(requests("start_quest"), 1);
    // The body gathers the choices of the whole road: area and stage from the taps on Lake and
    // Dark pond, team 0 from the fixture and the helper from F1.
    EXPECT_EQ(server->lastReceived().data(),
              Json(Json::object{{"area_data_id", 3},
                                {"stage_data_id", 301},
                                {"using_team", 0},
                                {"assistant_user_id", 778},
                                {"assistant_user_chara_data_id", 42}}));
    // The battle scene is expected only after this answer with result code 0 has been handled,
    // hence the frames run after it.
    answerPending(Json::object{{"result_code", 0}, {"result", Json::object{}}});
    runFrames(2);
    ASSERT_NE(sceneBase<BattleScene>(), nullptr);

    // The battle won gems, a rank and two characters.
    giveResult(Json::object{
        {"total_money", 800},
        {"total_exp", 90},
        {"gem", 1},
        {"friend_point", 10},
        {"is_rank_up", true},
        {"before_rank", 12},
        {"now_rank", 13},
        {"chara", Json::array{Json::object{{"chara_id", 31}}, Json::object{{"chara_id", 31}}}}});
    enterAfterQuest();
    ASSERT_EQ(menu->getState(), MenuState::Result_AreaClear);
    EXPECT_NE(findNodeByText("Dark pond"), nullptr);
    runSeconds(1.5f);
    tapAside();
    finishChange();
    ASSERT_EQ(menu->getState(), MenuState::Result_RankUp);
    // Rank 12 allows cost 50 and rank 13 allows 55, so the line shows the difference of 5.
    EXPECT_NE(findNodeByText("COST +5"), nullptr);
    runSeconds(1.5f);
    tapAside();
    finishChange();
    ASSERT_EQ(menu->getState(), MenuState::Result_Info);
    // This screen takes two taps here: the first leaves it in place, and the second, a second
    // later, moves on.
    tapAside();
    runSeconds(1);
    tapAside();
    finishChange();
    ASSERT_EQ(menu->getState(), MenuState::Result_Friend);
    // F1 was tapped before the battle, so its name here shows that the chosen helper stayed in the
    // team up to the results.
    EXPECT_NE(findNodeByText("F1"), nullptr);
    ASSERT_TRUE(tapText("OK"));
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Home);
    // A single entry is left, so the screens pushed along the road cannot be returned to from
    // home.
    EXPECT_EQ(history(), std::vector<int>{1});
}

}  // namespace
}  // namespace menu_scene_test
