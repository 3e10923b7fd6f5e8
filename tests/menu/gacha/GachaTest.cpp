/*
 * Prepares the menu for the gacha tests and gives them shared steps for offers, draws and buttons.
 * Set-up writes small text and master tables, loads them into their singletons and registers a
 * creation function for each screen, after which a state change can open it. Offers and draw
 * answers are built as server JSON, with dates and server time taken from the same engine clock so
 * that they agree. The remaining helpers search the node tree or the requests the test server
 * received.
 */
#include "GachaTest.h"

#include "data/GachaBonusTextList.h"
#include "data/GachaKakuteiTextList.h"
#include "data/UserData.h"
#include "engine/Clock.h"
#include "engine/ss/ResourceManager.h"
#include "framework/LocalizeString.h"
#include "menu/MenuStateTable.h"
#include "menu/StandInScreen.h"
#include "menu/gacha_shop/GachaButton.h"
#include "menu/gacha_shop/MenuState_Gacha.h"
#include "menu/gacha_shop/MenuState_Gacha_Draw.h"
#include "menu/gacha_shop/MenuState_Gacha_Event.h"
#include "menu/gacha_shop/MenuState_Gacha_Friend.h"
#include "menu/gacha_shop/MenuState_Gacha_Rare.h"
#include "menu/gacha_shop/MenuState_Gacha_ShowDrawChara.h"

#include <functional>

namespace menu_scene_test {

void GachaTest::SetUp() {
    CharaGridTest::SetUp();
    writeMaster("localize_ja.txt",
                "\"ok\" = \"OK\";\n\"yes\" = \"はい\";\n\"no\" = \"いいえ\";\n"
                "\"buy\" = \"購入\";\n\"cancel\" = \"キャンセル\";\n\"close\" = \"閉じる\";\n"
                "\"gem\" = \"ジェム\";\n\"point\" = \"pt\";\n"
                "\"retry_request\" = \"再送しますか\";\n"
                "\"menu/gacha/friend_gacha\" = \"フレンドガチャ\";\n"
                "\"menu/gacha/rare_gacha\" = \"レアガチャ\";\n"
                "\"menu/gacha/event_gacha\" = \"イベントガチャ\";\n"
                "\"menu/gacha/friend_point\" = \"友情pt\";\n"
                "\"menu/gacha/do_one_gacha\" = \"%d%sで1回\";\n"
                "\"menu/gacha/do_ren_gacha\" = \"%d%sで%d連\";\n"
                "\"menu/gacha/current_gem\" = \"／所持%d\";\n"
                "\"menu/gacha/current_point\" = \"／所持%d\";\n"
                "\"menu/gacha/no_friend_point\" = \"ptが足りません\";\n"
                "\"menu/gacha/no_friend_point_message\" = \"必要%d 所持%d\";\n"
                "\"menu/gacha/no_gem\" = \"ジェムが足りません\";\n"
                "\"menu/gacha/no_gem_message\" = \"必要%d 所持%d\";\n"
                "\"menu/gacha/can_not_draw_date\" = \"期間外です\";\n"
                "\"menu/gacha/chara_box_max\" = \"ボックスがいっぱい\";\n"
                "\"menu/gacha/result\" = \"結果\";\n"
                "\"menu/gacha/times\" = \"%d回\";\n"
                "\"menu/gacha/detail\" = \"詳細\";\n"
                "\"menu/gacha/holding_term\" = \"開催期間\";\n"
                "\"menu/gacha/until\" = \"まで\";\n"
                "\"menu/gacha/draw_limit_max\" = \"最大%d回\";\n"
                "\"menu/gacha/draw_limit_left\" = \"残り%d回\";\n"
                "\"menu/gacha/sold_out\" = \"売り切れ\";\n"
                "\"menu/gacha/bonus_title\" = \"%d連ボーナス\";\n"
                "\"menu/gacha/bonus_text_short\" = \"%d連で%s\";\n"
                "\"menu/gacha/bonus_text_get\" = \"%sを獲得\";\n"
                "\"menu/gacha/bonus_text_long\" = \"あと%d分 %d連で%s\";\n"
                "\"menu/gacha/notice\" = \"お知らせ\";\n"
                "\"menu/gacha/detail/url\" = \"/gacha/%d.html\";\n"
                "\"menu/gacha/current_friend_point\" = \"所持友情pt\";\n");
    // Each table is loaded right after it is written, because the singletons take their content
    // from the file at that moment.
    vlt::LocalizeString::getInstance()->load();
    writeMaster("gacha_bonus.tsv", "id\ttext\n1\t虹の石\n");
    GachaBonusTextList::getInstance().load();
    writeMaster("gacha_kakutei.tsv", "id\ttext\n3\t星5確定\n");
    GachaKakuteiTextList::getInstance().load();
    // Lengths for the door animation and the three rarity effects; the reveal waits for the end of
    // each one it plays.
    writeMaster(ss::ResourceManager::LENGTH_TABLE,
                "m_effects\tmef0101\t30\t30\nm_effects\tmef0201\t30\t30\n"
                "m_effects\tmef0202\t30\t30\nm_effects\tmef0203\t30\t30\n");

    MenuStateTable& table = MenuStateTable::getInstance();
    table.add(MenuState::Gacha, &MenuState_Gacha::create);
    table.add(MenuState::Gacha_Friend, &MenuState_Gacha_Friend::create);
    table.add(MenuState::Gacha_Rare, &MenuState_Gacha_Rare::create);
    table.add(MenuState::Gacha_Event, &MenuState_Gacha_Event::create);
    table.add(MenuState::Gacha_Draw, &MenuState_Gacha_Draw::create);
    table.add(MenuState::Gacha_ShowDrawChara, &MenuState_Gacha_ShowDrawChara::create);
    table.add(MenuState::Chara_Box_CharaDetails, &StandInScreen::create);
    // The one-time explanation of the top page; the tests that want it clear the flag.
    UserData::getInstance().setBool("tutorial_gacha", true);
}

std::string GachaTest::dateText(time_t offset) {
    const std::tm local = engine::Clock::localTime(engine::Clock::now() + offset);
    char text[32];
    // The text has 19 characters and a terminator, which fits the 32 bytes.
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

json11::Json::object GachaTest::offer(const json11::Json::object& changes) {
    // The dates are worked out at the moment of the call, 86400 seconds either side of the clock.
    // A test that moves the clock further than that needs a new offer or its own dates.
    json11::Json::object json{
        {"id", 5},           {"category", 2},       {"money_type", 2},
        {"one_price", 50},   {"ren_price", 450},    {"ren_chara", 10},
        {"playlimit", -1},   {"limit_max_cnt", 0},  {"limit_cnt", 0},
        {"show", 1},         {"start_date_time", dateText(-86400)},
        {"end_date_time", dateText(86400)},
    };
    for (const auto& [key, value] : changes)
        json[key] = value;
    return json;
}

void GachaTest::loadOffers(const json11::Json::array& offers) {
    // The offers go in through the same path as a server answer. The time is cast to int because a
    // JSON number is built from int or double, and a wider integer would be ambiguous.
    loadPlayerData(json11::Json::object{
        {"result_code", 0},
        {"server_time", static_cast<int>(engine::Clock::now())},
        {"result", json11::Json::object{{"gacha_info", offers}}},
    });
}

json11::Json GachaTest::drawAnswer(int boxBefore, int drawn, const json11::Json::array& newFlags) {
    json11::Json::array records;
    // The answer holds the whole box, not just the new characters, which come last. For 5 before
    // and 2 drawn there are seven records; the new ones have IDs 6 and 7 and characters 101 + 5 %
    // 3 = 103 and 101 + 6 % 3 = 101.
    for (int i = 0; i < boxBefore + drawn; ++i)
        records.push_back(
            json11::Json::object{{"id", i + 1}, {"chara_id", 101 + i % 3}, {"chara_lv", 1}});
    return json11::Json::object{
        {"result_code", 0},
        {"server_time", static_cast<int>(engine::Clock::now())},
        {"result",
         json11::Json::object{{"chara_info", json11::Json::object{{"data", records}}},
                              {"new_flag", newFlags}}},
    };
}

void GachaTest::openGacha(MenuState number) {
    // The reset drops earlier history, so a page pushed next has just the top page beneath it and
    // going back leads there.
    change(MenuStateHistory::Reset, MenuState::Gacha);
    if (number != MenuState::None)
        change(MenuStateHistory::Push, number);
}

std::vector<GachaButton*> GachaTest::drawButtons(engine::Node* root) const {
    std::vector<GachaButton*> buttons;
    std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
        // The walk goes on below a button it has found, and root itself is included if it is one.
        // A null root means the contents node.
        if (auto* button = dynamic_cast<GachaButton*>(node))
            buttons.push_back(button);
        for (engine::Node* child : node->getChildren())
            walk(child);
    };
    walk(root != nullptr ? root : contents());
    return buttons;
}

void GachaTest::drawWith(GachaButton* button) {
    // A failed assertion leaves only this helper, not the test that called it; the caller runs on
    // with the failure recorded.
    ASSERT_TRUE(tapVisible(button, "the draw button"));
    runFrames(2);
    ASSERT_TRUE(tapWindowButton("はい"));
}

json11::Json GachaTest::lastDraw() const {
    // Later draws overwrite earlier ones, so the last remains. Without any draw request the body
    // stays JSON null.
    json11::Json body;
    for (const auto& request : server->received()) {
        if (request.apiName == "draw_gacha")
            body = request.data();
    }
    return body;
}

}  // namespace menu_scene_test
