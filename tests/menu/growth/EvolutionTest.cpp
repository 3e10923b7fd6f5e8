/*
 * Sets up the evolution screens and feeds them data by the routes the game itself uses: master
 * files written and then loaded, and player data passed in as a server answer. Each give method
 * replaces what an earlier call left, so a test can call it again for a new case. The data has to
 * be in place before a screen is opened.
 */
#include "EvolutionTest.h"

#include "data/CharaEvolutionList.h"
#include "data/UserData.h"
#include "framework/LocalizeString.h"
#include "menu/MenuStateTable.h"
#include "menu/StandInScreen.h"
#include "menu/growth/MenuState_Chara_Evolution.h"
#include "menu/growth/MenuState_Chara_Evolution_Info.h"

#include <string>

namespace menu_scene_test {

void EvolutionTest::SetUp() {
    GrowthTest::SetUp();
    // The texts have to be written before load() below, and later lookups by text depend on them.
    writeMaster("localize_ja.txt",
                "\"yes\" = \"はい\";\n\"no\" = \"いいえ\";\n\"ok\" = \"OK\";\n"
                "\"error_arrart\" = \"エラー\";\n"
                "\"menu/evolution/title\" = \"進化\";\n"
                "\"menu/evolution/do_evolution\" = \"進化する\";\n"
                "\"menu/evolution/rock\" = \"ロック中\";\n"
                "\"menu/evolution/using\" = \"使用中\";\n"
                "\"menu/evolution/stock_chara\" = \"体\";\n"
                "\"menu/evolution/keep_coin\" = \"所持コイン\";\n"
                "\"menu/evolution/need_coin\" = \"必要コイン\";\n");
    vlt::LocalizeString::getInstance()->load();
    MenuStateTable& table = MenuStateTable::getInstance();
    for (MenuState number :
         {MenuState::Chara_Common_CharaDetails, MenuState::Chara_Common_CharaDetailsByCharaID,
          MenuState::Chara_Evolution_Result})
        table.add(number, &StandInScreen::create);
    table.add(MenuState::Chara_Evolution, &MenuState_Chara_Evolution::create);
    table.add(MenuState::Chara_Evolution_Info, &MenuState_Chara_Evolution_Info::create);
    UserData::getInstance().setBool("tutorial_evolution", true);
    giveRecipe(201, 204, {203});
}

void EvolutionTest::openConfirmation(int base) {
    open(MenuState::Chara_Evolution);
    // base is an index into the box, not a unique ID, and is set before the push so that the
    // confirmation finds it on entering.
    menu->setSelectedCharaIndex(base);
    change(MenuStateHistory::Push, MenuState::Chara_Evolution_Info);
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_EQ(menu->getState(), MenuState::Chara_Evolution_Info);
}

void EvolutionTest::giveBox(const std::vector<Owned>& records) {
    UserData& user = UserData::getInstance();
    // Removing index 0 until the count is zero empties the box whatever its size, so no record of
    // an earlier call remains.
    while (user.getCharaCount(CharaOwnerType::Player) > 0)
        user.removeChara(0, CharaOwnerType::Player);
    json11::Json::array data;
    for (const Owned& record : records)
        data.push_back(json11::Json::object{{"id", record.uniqueID},
                                            {"chara_id", record.charaID},
                                            {"chara_lv", record.level},
                                            {"is_protect", record.locked}});
    loadPlayerData(json11::Json::object{
        {"result_code", 0},
        {"result", json11::Json::object{{"chara_info", json11::Json::object{{"data", data}}}}},
    });
}

void EvolutionTest::giveTeams(const std::vector<std::vector<int>>& teams, int firstTeamID) {
    // Teams merge by ID: the ones not given are emptied.
    json11::Json::array data;
    // Exactly kTeams teams are sent: missing ones go out empty, and a fourth in the argument would
    // be ignored.
    for (size_t team = 0; team < kTeams; ++team) {
        const std::vector<int> cells = team < teams.size() ? teams[team] : std::vector<int>{};
        json11::Json::array ids;
        // A team has nine cells, with -1 for an empty one. {5, 0, 7} becomes 5, -1, 7 and six more
        // -1.
        for (size_t i = 0; i < 9; ++i)
            ids.push_back(i < cells.size() && cells[i] != 0 ? cells[i] : -1);
        // With firstTeamID 3 the teams get the IDs 3, 4 and 5.
        const int id = firstTeamID + static_cast<int>(team);
        data.push_back(json11::Json::object{{"team_id", id},
                                            {"team_name", "T" + std::to_string(id)},
                                            {"id", ids},
                                            {"leader_pos", 0},
                                            {"friend_pos", -1}});
    }
    loadPlayerData(json11::Json::object{
        {"result_code", 0},
        {"result", json11::Json::object{{"team_info",
                                         json11::Json::object{{"using_team", 0}, {"data", data}}}}},
    });
}

void EvolutionTest::giveRecipe(int base, int evolved, const std::vector<int>& materials) {
    std::string text =
        "charaID\tevolution\tmaterial1\tmaterial2\tmaterial3\tmaterial4\tmaterial5\n" +
        std::to_string(base) + "\t" + std::to_string(evolved);
    // The row needs all five material columns, so missing ones are filled with 0: {203} gives 203,
    // 0, 0, 0, 0. Materials after the fifth are dropped.
    for (size_t i = 0; i < 5; ++i)
        text += "\t" + std::to_string(i < materials.size() ? materials[i] : 0);
    // The whole file is rewritten with this single row, and the list has to be loaded again to
    // take it in.
    writeMaster("chara_evolution.tsv", text + "\n");
    CharaEvolutionList::getInstance().load();
}

}  // namespace menu_scene_test
