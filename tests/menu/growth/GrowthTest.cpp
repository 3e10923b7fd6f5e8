/*
 * Prepares a box of sixteen characters with known levels, locks and team membership, and offers
 * the moves the power-up tests share: opening the confirmation, tapping grid cells and answering
 * confirmation panels. SetUp writes the tables, registers the screens and loads the box, and the
 * record numbers used by the tests follow from the order of loading. The helpers find cells and
 * panels by what is on screen at that moment, so they have to be called again after a screen
 * change. Selections are handed from screen to screen through the shared menu object.
 */
#include "GrowthTest.h"

#include "data/CharaData.h"
#include "data/UserData.h"
#include "framework/LocalizeString.h"
#include "menu/MenuStateTable.h"
#include "menu/StandInScreen.h"
#include "menu/chara_view/MenuStateBase_CharaScrollView.h"
#include "menu/growth/MenuState_Chara_PowerUp.h"
#include "menu/growth/MenuState_Chara_PowerUp_BaseInfo.h"
#include "menu/growth/MenuState_Chara_PowerUp_Info.h"
#include "menu/growth/MenuState_Chara_PowerUp_MaterialSelect.h"
#include "menu/growth/MenuState_Chara_PowerUp_Result.h"
#include "ui/MenuAlertWindow.h"

namespace menu_scene_test {

void GrowthTest::SetUp() {
    CharaGridTest::SetUp();
    writeMaster("chara_data.tsv",
                "charaID\timageID\tcharaNameID\telement\ttribe\trank\trarity\tcost\tmaxLv\t"
                "minHP\tmaxHP\tminST\tmaxST\tcursorCount\tcSkillID\tchainCount\tsSkillID\t"
                "lSkillID\texp\tpriceRate\tprice\n"
                "201\t301\t1\t1\t1\t10\t3\t5\t10\t100\t1000\t50\t500\t3\t0\t0\t0\t0\t10\t3\t100\n"
                "202\t302\t1\t2\t1\t10\t4\t5\t10\t100\t1000\t50\t500\t3\t0\t0\t0\t0\t20\t3\t50\n"
                "203\t303\t1\t1\t1\t10\t2\t5\t10\t100\t1000\t50\t500\t3\t0\t0\t0\t0\t30\t3\t10\n"
                "204\t304\t1\t1\t1\t10\t4\t30\t20\t200\t2000\t80\t800\t3\t0\t0\t0\t0\t40\t3\t200\n");
    writeMaster("localize_ja.txt",
                "\"yes\" = \"はい\";\n\"no\" = \"いいえ\";\n\"ok\" = \"OK\";\n"
                "\"reset\" = \"リセット\";\n\"error_arrart\" = \"エラー\";\n"
                "\"menu/powerup/title\" = \"強化\";\n"
                "\"menu/powerup/do_powerup\" = \"強化する\";\n"
                "\"menu/powerup/select_material\" = \"素材選択\";\n"
                "\"menu/powerup/keep_coin\" = \"所持コイン\";\n"
                "\"menu/powerup/need_coin\" = \"必要コイン\";\n"
                "\"menu/powerup/expect_exp\" = \"獲得経験値\";\n"
                "\"menu/sell/sell_alert_with_uped\" = \"強化済みの素材\";\n"
                "\"menu/sell/sell_alert_with_rarity\" = \"レアな素材\";\n"
                "\"menu/sell/title\" = \"売却\";\n"
                "\"menu/sell/sell_content\" = \"売却内容\";\n"
                "\"menu/sell/price_is\" = \"売却額\";\n"
                "\"menu/sell/be_coin\" = \"コイン\";\n"
                "\"menu/sell/sell_confirm\" = \"売却しますか？\";\n"
                "\"menu/sell/check_really\" = \"本当によろしいですか？\";\n"
                "\"menu/sell/total_price\" = \"合計\";\n"
                "\"menu/sell/select_count\" = \"選択数\";\n"
                "\"menu/sell/stock_count\" = \"所持数\";\n");
    vlt::LocalizeString::getInstance()->load();

    MenuStateTable& table = MenuStateTable::getInstance();
    // The power-up screens can lead to these details screens; StandInScreen lets a test check that
    // the change happened without their real content.
    for (MenuState number : {MenuState::Home_HelperDetails, MenuState::Chara_Box_CharaDetails,
                             MenuState::Chara_Common_CharaDetailsByCharaID_WithLock})
        table.add(number, &StandInScreen::create);
    table.add(MenuState::Chara_PowerUp, &MenuState_Chara_PowerUp::create);
    table.add(MenuState::Chara_PowerUp_BaseInfo, &MenuState_Chara_PowerUp_BaseInfo::create);
    table.add(MenuState::Chara_PowerUp_Info, &MenuState_Chara_PowerUp_Info::create);
    table.add(MenuState::Chara_PowerUp_MaterialSelect,
              &MenuState_Chara_PowerUp_MaterialSelect::create);
    table.add(MenuState::Chara_PowerUp_Result, &MenuState_Chara_PowerUp_Result::create);

    // The position in this array becomes the record index, and kBase, kLocked, kInTeam and the
    // numbers in the tests rely on it. New characters belong at the end; one inserted earlier
    // shifts the records after it.
    json11::Json::array records;
    const auto add = [&records](int id, int chara, int level, bool locked) {
        records.push_back(json11::Json::object{
            {"id", id}, {"chara_id", chara}, {"chara_lv", level}, {"is_protect", locked}});
    };
    add(11, 201, 5, false);
    add(12, 203, 1, false);
    add(13, 202, 1, false);
    add(14, 203, 2, false);
    add(15, 203, 1, true);
    add(16, 203, 1, false);
    // Ten more plain characters, records 6 to 15, bring the box to sixteen.
    for (int id = 17; id <= 26; ++id)
        add(id, 203, 1, false);
    loadPlayerData(json11::Json::object{
        {"result_code", 0},
        {"result", json11::Json::object{{"chara_info", json11::Json::object{{"data", records}}}}},
    });
    // This is a unique ID and not a record index: character 16 sits at record 5, which is kInTeam.
    loadTeam({16});
    // Marks the power-up help as already seen, so that its window does not open over the list.
    UserData::getInstance().setBool("tutorial_power_up", true);
}

void GrowthTest::openConfirmation(const std::vector<int32_t>& materials) {
    open(MenuState::Chara_PowerUp);
    // The base is chosen after the list has opened, because entering the list resets the selected
    // index to -1 and empties the material selection.
    menu->setSelectedCharaIndex(kBase);
    change(MenuStateHistory::Push, MenuState::Chara_PowerUp_BaseInfo);
    // Holds record indices, not unique IDs, in the order of selection. It is filled before the
    // confirmation opens, which builds its previews and icons from it.
    menu->getCharaMultipleSelectData() = materials;
    change(MenuStateHistory::Push, MenuState::Chara_PowerUp_Info);
}

// Cells are found through the screen's own mapping from tag to record, so the result follows the
// current scroll position and sorting.
engine::Node* GrowthTest::cellOf(int index) const {
    // The cast gives null when the current screen is not built on the scrolling character list,
    // and then there are no cells to search.
    auto* screen = dynamic_cast<MenuStateBase_CharaScrollView*>(menu->getMenuState().get());
    if (screen == nullptr)
        return nullptr;
    for (int tag : cellTags()) {
        if (screen->entryIndexAt(tag) == index)
            return content()->getChildByTag(tag);
    }
    return nullptr;
}

// The box is in the parent's space, hence the conversion through the parent. The result is a world
// point that can be passed straight to hold.
engine::Vec2 GrowthTest::centreOf(const engine::Node* node) {
    const engine::Rect box = node->getBoundingBox();
    return node->getParent()->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY()));
}

void GrowthTest::hold(const engine::Vec2& point, int frames) {
    touchBegan(point);
    runFrames(frames);
    touchEnded(point);
    runFrames(1);
}

// The assertion leaves just this helper when the cell is missing; the calling test goes on, so it
// should still check the effect of the tap.
void GrowthTest::tapCell(int index) {
    engine::Node* cell = cellOf(index);
    ASSERT_NE(cell, nullptr) << "cell of record " << index << " is not built";
    hold(centreOf(cell), 1);
}

namespace {

// Climbs from a text node to the window that contains it. The loop stops at a MenuAlertWindow or
// at null, so the static cast holds in both cases, and a null argument gives null back.
MenuAlertWindow* panelAround(engine::Node* node) {
    while (node != nullptr && dynamic_cast<MenuAlertWindow*>(node) == nullptr)
        node = node->getParent();
    return static_cast<MenuAlertWindow*>(node);
}

}  // namespace

// The line found serves as the name of the panel. A panel can still be in the tree while hidden,
// so visibility is checked too, and if several show, the order of lines decides.
std::string GrowthTest::openPanel(const std::vector<std::string>& lines) const {
    for (const std::string& line : lines) {
        MenuAlertWindow* panel = panelAround(findNodeByText(line, contents()));
        if (panel != nullptr && panel->isVisible())
            return line;
    }
    return "";
}

bool GrowthTest::answerPanel(const std::vector<std::string>& lines, const std::string& answer) {
    // A quarter of a second for the opening to finish, so that the buttons can take the tap.
    runSeconds(0.25f);
    const std::string line = openPanel(lines);
    if (line.empty()) {
        ADD_FAILURE() << "no panel is open";
        return false;
    }
    // The button is searched for inside the showing panel, because the panels share answers such
    // as yes and no and a search of the whole screen could find another one's button.
    return tapText(answer, panelAround(findNodeByText(line, contents())));
}

// Read from UserData and not from the grid, so the order is that of the records, whatever the
// screen displays.
std::vector<int> GrowthTest::boxUniqueIDs() const {
    UserData& user = UserData::getInstance();
    std::vector<int> ids;
    for (int i = 0; i < user.getCharaCount(CharaOwnerType::Player); ++i)
        ids.push_back(user.getChara(i, CharaOwnerType::Player)->getUniqueID());
    return ids;
}

}  // namespace menu_scene_test
