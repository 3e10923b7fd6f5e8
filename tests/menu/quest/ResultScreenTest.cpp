/*
 * Prepares the world after a won quest for the result screens and gives tests the means to enter
 * and read them. SetUp builds on QuestScreenTest, adds texts, the real result screens, one area
 * with one stage, three characters and a player with two friends, a guest and a team whose last
 * place holds the helper. A test may change the helper with useHelper, hands over the result with
 * giveResult and then calls enterAfterQuest. The node readers look the result panel up by tags on
 * each call and expect a screen that has it.
 */
#include "ResultScreenTest.h"

#include "app/GameManager.h"
#include "data/AreaList.h"
#include "data/AreaNameList.h"
#include "data/CharaData.h"
#include "data/StageNameList.h"
#include "data/TeamData.h"
#include "data/UserData.h"
#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "framework/LocalizeString.h"
#include "menu/MenuStateTable.h"
#include "menu/quest/MenuState_Result_AreaClear.h"
#include "menu/quest/MenuState_Result_Friend.h"
#include "menu/quest/MenuState_Result_Guest.h"
#include "menu/quest/MenuState_Result_Info.h"
#include "menu/quest/MenuState_Result_RankUp.h"
#include "menu/quest/ResultPanel.h"

namespace menu_scene_test {

using json11::Json;

void ResultScreenTest::SetUp() {
    QuestScreenTest::SetUp();
    // The file already holds the quest texts of the base, so it is read back first and the new
    // texts are added at its end. Short English words with their numbers let a test check the
    // filled-in values.
    writeMaster("localize_ja.txt",
                engine::FileUtils::getInstance()->getStringFromFile("localize_ja.txt") +
                    "\"coin\" = \"COIN\";\n\"exp\" = \"EXP\";\n"
                    "\"battle/result/area_clear/area_clear\" = \"AREA CLEARED\";\n"
                    "\"battle/result/area_clear/gem\" = \"GEMS %d\";\n"
                    "\"battle/result/rank_up/rank_up\" = \"RANK %d TO %d\";\n"
                    "\"battle/result/rank_up/max_cost_up\" = \"COST +%d\";\n"
                    "\"battle/result/rank_up/max_stamina_up\" = \"STAMINA +%d\";\n"
                    "\"battle/result/rank_up/max_friend_up\" = \"FRIENDS +%d\";\n"
                    "\"battle/result/rank_up/cure_stamina\" = \"REFILLED\";\n"
                    "\"battle/result/guest_info/title\" = \"GUEST\";\n"
                    "\"battle/result/guest_info/message\" = \"GUEST GAVE %d, NOW %d\";\n"
                    "\"battle/result/friend_info/title\" = \"FRIEND\";\n"
                    "\"battle/result/friend_info/message\" = \"FRIEND GAVE %d, NOW %d\";\n"
                    "\"menu/friend/friend_search/send_request\" = \"SENT\";\n"
                    "\"menu/friend/friend_accept/already_friend\" = \"ALREADY\";\n"
                    "\"menu/friend/friend_accept/request_already_received\" = \"WAITING\";\n"
                    "\"menu/friend/friend_accept/receiver_count_limit\" = \"THEIRS FULL\";\n"
                    "\"menu/friend/friend_accept/count_limit\" = \"YOURS FULL\";\n");
    vlt::LocalizeString::getInstance()->load();
    // The five result screens are the real ones, so their order and their exits are the code under
    // test.
    MenuStateTable& table = MenuStateTable::getInstance();
    table.add(MenuState::Result_AreaClear, &MenuState_Result_AreaClear::create);
    table.add(MenuState::Result_RankUp, &MenuState_Result_RankUp::create);
    table.add(MenuState::Result_Info, &MenuState_Result_Info::create);
    table.add(MenuState::Result_Guest, &MenuState_Result_Guest::create);
    table.add(MenuState::Result_Friend, &MenuState_Result_Friend::create);
    // Character and helper details only record that they were opened.
    for (MenuState number :
         {MenuState::Chara_Common_CharaDetailsByCharaID,
          MenuState::Chara_Common_CharaDetailsByCharaIDWithLevel, MenuState::Home_HelperDetails})
        script(number);

    // Area 3 is named through name row 4. This replaces the area table, so a derived fixture that
    // needs more areas has to write its own after this.
    writeAreas("3\t4\t7\t1\t0\t0\n", "4\tLake\n");
    // Stage 301 belongs to area 3 and takes the name "Dark pond" through name row 5.
    writeMaster("stage_data.tsv",
                "stageID\tstageNameID\tareaID\tstamina\tcategory\n301\t5\t3\t10\t0\n");
    writeMaster("stage_name.tsv", "stageNameID\tstageName\n5\tDark pond\n");
    StageNameList::getInstance().load();
    // Character 31 is the player's own and 42 the one both friends lend; 32 is in neither list and
    // is there for results that give another character.
    writeMaster("chara_data.tsv",
                "charaID\timageID\tcharaNameID\telement\ttribe\trank\trarity\tcost\tmaxLv\t"
                "minHP\tmaxHP\tminST\tmaxST\tcursorCount\tcSkillID\tchainCount\tsSkillID\t"
                "lSkillID\n"
                "31\t31\t1\t1\t1\t1\t3\t5\t1\t100\t100\t10\t10\t3\t0\t0\t0\t0\n"
                "32\t32\t1\t3\t1\t1\t4\t8\t1\t200\t200\t20\t20\t3\t0\t0\t0\t0\n"
                "42\t42\t1\t3\t1\t1\t5\t30\t1\t500\t500\t50\t50\t3\t0\t0\t0\t0\n");

    // Accepted friends who may help now, as the helper choice offers them.
    const int now = static_cast<int>(engine::Clock::now());
    // The friends differ in their IDs and names: F0 has user ID 777 and F1 has 778. Both lend
    // character 42 at level 3, so a test has to tell them apart by name or user ID.
    Json::array friends;
    for (int i = 0; i < 2; ++i)
        friends.push_back(Json::object{{"id", 50 + i},
                                       {"user_id", 777 + i},
                                       {"chara_id", 42},
                                       {"chara_lv", 3},
                                       {"user_name", "F" + std::to_string(i)},
                                       {"user_rank", 12},
                                       {"accepted", true},
                                       {"last_update_date", now}});
    UserData::getInstance().initTeamList();
    // The whole player arrives as one answer with result code 0. The team has nine places: the
    // first holds the player's character with ID 1, the others are empty with -1, and the helper's
    // place is 8, the last.
    loadPlayerData(Json::object{
        {"result_code", 0},
        {"result",
         Json::object{
             {"chara_info",
              Json::object{{"data", Json::array{Json::object{{"id", 1}, {"chara_id", 31}}}}}},
             {"friend_info", Json::object{{"data", friends}}},
             {"guest_info", Json::object{{"data", Json::array{Json::object{
                                                      {"id", 90},
                                                      {"user_id", 900},
                                                      {"chara_id", 103},
                                                      {"chara_lv", 5},
                                                      {"user_name", "G0"},
                                                      {"user_rank", 30}}}}}},
             {"team_info",
              Json::object{{"using_team", 0},
                           {"data", Json::array{Json::object{
                                        {"team_id", 0},
                                        {"team_name", "A"},
                                        {"id", Json::array{1, -1, -1, -1, -1, -1, -1, -1, -1}},
                                        {"leader_pos", 0},
                                        {"friend_pos", 8}}}}}},
         }},
    });
    // useHelper writes into the selected battle team, so the team has to be loaded and selected
    // before the call at the end.
    UserData::getInstance().setSelectedBattleTeamIndex(0);
    // Area and stage are set as if the player had just chosen them, since the result screens
    // follow a quest that these tests do not play.
    GameManager::getInstance().setSelectedAreaID(3);
    GameManager::getInstance().setSelectedStageID(301);
    useHelper(CharaOwnerType::Friend);
}

// Place 8 is the friend_pos of the team loaded in SetUp. The index counts within the list of that
// owner, so 1 with Friend is F1. The owner of the character put here decides whether the friend or
// the guest screen closes the results.
void ResultScreenTest::useHelper(CharaOwnerType owner, int index) {
    UserData& user = UserData::getInstance();
    user.getSelectedBattleTeam()->setChara(CellPosition(8), user.getChara(index, owner));
}

// Wraps the fields in a successful answer, so a test names only what the quest gave. Call it
// before enterAfterQuest, so that the screens find the result when they are built.
void ResultScreenTest::giveResult(const Json::object& questResult) {
    GameManager::getInstance().updateData(
        Json::object{{"result_code", 0}, {"result", Json::object{{"quest_result", questResult}}}});
}

// The flag makes the menu start with the results instead of home. A failed assertion leaves only
// this function, so the calling test goes on.
void ResultScreenTest::enterAfterQuest() {
    ASSERT_NE(enterMenu(MenuScene::Flag::FromQuestResult), nullptr);
}

// Null when the screen shown has no result panel; the readers below do not check for that.
engine::Node* ResultScreenTest::frame() const {
    return contents()->getChildByTag(ResultPanel::kFrameTag);
}

// Exists on the info screen only, as the tag belongs to that screen.
engine::Node* ResultScreenTest::obtained() const {
    return frame()->getChildByTag(MenuState_Result_Info::kObtainedTag);
}

// Cells and icons lie in two separate layers and use the entry number as tag in both, so cellOf(2)
// and iconOf(2) belong to the same entry.
engine::Node* ResultScreenTest::cellOf(int entry) const {
    return obtained()->getChildByTag(MenuState_Result_Info::kCellLayerTag)->getChildByTag(entry);
}

engine::Node* ResultScreenTest::iconOf(int entry) const {
    return obtained()->getChildByTag(MenuState_Result_Info::kIconLayerTag)->getChildByTag(entry);
}

// A fixed point used to move on from the area, rank and info results, which do not ask for a
// certain button.
void ResultScreenTest::tapAside() {
    tap(engine::Vec2(360, 40));
}

// A node's position is given in its parent's coordinates, so the parent converts it to the world.
// Press and release are separate calls, so a test can let time run between them for a long press.
void ResultScreenTest::pressOn(const engine::Node* node) {
    touchBegan(node->getParent()->convertToWorldSpace(node->getPosition()));
}

// The position is read again at the release, so if the node has moved since the press, the touch
// ends at its new place.
void ResultScreenTest::releaseOn(const engine::Node* node) {
    touchEnded(node->getParent()->convertToWorldSpace(node->getPosition()));
}

// Limited to the panel, so texts of the menu around it do not get into the comparison.
std::vector<std::string> ResultScreenTest::frameTexts() const {
    return textsUnder(frame());
}

}  // namespace menu_scene_test
