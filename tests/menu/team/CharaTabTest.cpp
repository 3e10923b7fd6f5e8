/*
 * Builds the ground for tests of the Chara tab on top of the grid fixture: it writes master
 * tables, registers the tab's real screens and puts recording screens where the tab leads
 * elsewhere. The helpers then open the top menu, load library flags as a server answer, drag on a
 * cell and count requests by name.
 */
#include "CharaTabTest.h"

#include "data/CharaNameList.h"
#include "menu/MenuStateTable.h"
#include "menu/team/MenuState_Chara.h"
#include "menu/team/MenuState_Chara_Box.h"
#include "menu/team/MenuState_Chara_PictureBook.h"
#include "menu/team/MenuState_Chara_PictureBook_CharaDetails.h"

#include <algorithm>

namespace menu_scene_test {

void CharaTabTest::SetUp() {
    CharaGridTest::SetUp();
    std::string rows =
        "charaID\timageID\tcharaNameID\telement\ttribe\trank\trarity\tcost\tmaxLv\t"
        "minHP\tmaxHP\tminST\tmaxST\tcursorCount\tcSkillID\tchainCount\tsSkillID\t"
        "lSkillID\n";
    // Names and rarities vary in the first rows only: IDs 1 and 2 have names of their own and the
    // rest use name 1; rarity equals the ID up to 5 and is 1 from there on. ID 4 is thus Alpha
    // with rarity 4, and ID 6 Alpha with rarity 1.
    for (int id = 1; id <= 40; ++id)
        rows += std::to_string(id) + "\t123\t" + std::to_string(id <= 2 ? id : 1) + "\t1\t2\t10\t" +
                std::to_string(id <= 5 ? id : 1) + "\t12\t60\t100\t1000\t50\t500\t3\t0\t0\t0\t0\n";
    rows += "101\t123\t1\t1\t2\t10\t3\t12\t60\t100\t1000\t50\t500\t3\t0\t0\t0\t0\n"
            "102\t124\t2\t2\t1\t10\t4\t20\t40\t100\t1000\t50\t500\t4\t0\t0\t0\t0\n"
            "103\t125\t1\t3\t3\t10\t5\t25\t30\t100\t1000\t50\t500\t4\t0\t0\t0\t0\n";
    writeMaster("chara_data.tsv", rows);
    writeMaster("chara_name.tsv",
                "charaNameID\tcharaName\tcharaText\tcharaText2\n"
                "1\tAlpha\tfirst line\tsecond line\n2\tBeta\tonly seen\tstill hidden\n");
    // The names are read from the file just written, so this has to stay below the write.
    CharaNameList::getInstance().load();
    addFrames({"mui020503_01.png"});

    MenuStateTable& table = MenuStateTable::getInstance();
    table.add(MenuState::Chara, &MenuState_Chara::create);
    table.add(MenuState::Chara_Box, &MenuState_Chara_Box::create);
    table.add(MenuState::Chara_PictureBook, &MenuState_Chara_PictureBook::create);
    table.add(MenuState::Chara_PictureBook_CharaDetails,
              &MenuState_Chara_PictureBook_CharaDetails::create);
    // Screens the tests merely need to arrive at. A derived fixture can register a real page for
    // one of them afterwards, as CharaPagesTest does for the box details.
    for (MenuState number : {MenuState::Chara_TeamEdit, MenuState::Chara_PowerUp,
                             MenuState::Chara_Evolution, MenuState::Chara_Sell,
                             MenuState::Chara_ExchangeType, MenuState::Chara_Box_CharaDetails,
                             MenuState::Shop_Box})
        script(number);
}

void CharaTabTest::openCharaMenu() {
    // Reset makes the top menu the bottom of the history, whatever was open before.
    change(MenuStateHistory::Reset, MenuState::Chara);
    ASSERT_EQ(menu->getState(), MenuState::Chara);
}

json11::Json CharaTabTest::libraryAnswer(const std::map<int, int>& flags, int code) {
    // The map yields its entries by ascending ID, so the order is fixed; an empty map gives an
    // empty list, not an absent one.
    json11::Json::array data;
    for (const auto& [id, flag] : flags)
        data.push_back(json11::Json::object{{"id", id}, {"flag", flag}});
    return json11::Json::object{
        {"result_code", code},
        {"result", json11::Json::object{{"library_info", json11::Json::object{{"data", data}}}}},
    };
}

void CharaTabTest::loadBook(const std::map<int, int>& flags) {
    loadPlayerData(libraryAnswer(flags));
}

engine::Node* CharaTabTest::cell(int index) const {
    // Cells are tagged with their index. Null means there is no view or no cell with that tag.
    return view() != nullptr ? content()->getChildByTag(index) : nullptr;
}

void CharaTabTest::pressAndDrag(int index, float dy) {
    const engine::Vec2 start = centreOf(cell(index));
    touchBegan(start);
    // Moves in four equal steps with a frame after each: a dy of 40 goes to 10, 20, 30 and 40 from
    // the start. The finger stays down, so the caller has to end the touch.
    for (int step = 1; step <= 4; ++step) {
        touchMoved(start + engine::Vec2(0, dy * step / 4));
        runFrames(1);
    }
}

int CharaTabTest::requestsNamed(const std::string& apiName) const {
    // Counts everything received so far, so a test that shares its scene between cases compares
    // with a count taken earlier.
    const std::vector<std::string> names = server->receivedNames();
    return static_cast<int>(std::count(names.begin(), names.end(), apiName));
}

}  // namespace menu_scene_test
