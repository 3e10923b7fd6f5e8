/*
 * Fills the tables and player state that the exchange screens read, then opens those screens for a
 * test. SetUp writes the character and text tables and registers the screens; a test then writes
 * the offer tables, gives the live offers and the box, and opens the list or the details. Fixed
 * data goes in as tab-separated master files, while the player's state goes in as JSON answers
 * through loadPlayerData. The choice of category and offer travels through the shared menu object,
 * which has to hold it before the screen that uses it opens.
 */
#include "ExchangeTest.h"

#include "data/CharaData.h"
#include "data/UserData.h"
#include "engine/Clock.h"
#include "framework/LocalizeString.h"
#include "menu/MenuStateTable.h"
#include "menu/StandInScreen.h"
#include "menu/growth/MenuState_Chara_Exchange.h"
#include "menu/growth/MenuState_Chara_ExchangeType.h"
#include "menu/growth/MenuState_Chara_Exchange_Info.h"

namespace menu_scene_test {

void ExchangeTest::SetUp() {
    CharaGridTest::SetUp();
    // The header row names the columns, so the values in the rows below have to keep the same
    // order and number.
    std::string charas =
        "charaID\timageID\tcharaNameID\telement\ttribe\trank\trarity\tcost\tmaxLv\t"
        "minHP\tmaxHP\tminST\tmaxST\tcursorCount\tcSkillID\tchainCount\tsSkillID\tlSkillID\n";
    // The rows differ in the ID alone, so a test can swap one material for another without
    // changing level, rarity or cost.
    for (int id : {301, 401, 402, 403})
        charas +=
            std::to_string(id) + "\t1\t1\t1\t1\t10\t3\t5\t30\t100\t1000\t50\t500\t3\t0\t0\t0\t0\n";
    writeMaster("chara_data.tsv", charas);
    writeMaster("localize_ja.txt",
                "\"yes\" = \"はい\";\n\"no\" = \"いいえ\";\n\"ok\" = \"OK\";\n"
                "\"error_arrart\" = \"エラー\";\n"
                "\"quest/left_time\" = \"残り\";\n\"quest/day_and\" = \"日と\";\n"
                "\"quest/hour\" = \"時間\";\n\"quest/minute\" = \"分\";\n"
                "\"quest/second\" = \"秒\";\n\"quest/finish\" = \"終了\";\n"
                "\"menu/evolution/rock\" = \"ロック中\";\n"
                "\"menu/evolution/using\" = \"使用中\";\n"
                "\"menu/evolution/stock_chara\" = \"体所持\";\n");
    // Loading comes after the file is written, so that the lines above are there for the screens
    // to look up.
    vlt::LocalizeString::getInstance()->load();
    MenuStateTable& table = MenuStateTable::getInstance();
    table.add(MenuState::Chara_ExchangeType, &MenuState_Chara_ExchangeType::create);
    table.add(MenuState::Chara_Exchange, &MenuState_Chara_Exchange::create);
    table.add(MenuState::Chara_Exchange_Info, &MenuState_Chara_Exchange_Info::create);
    for (MenuState number : {MenuState::Chara_Common_CharaDetailsByCharaID,
                             MenuState::Chara_Common_CharaDetailsByCharaIDWithLevel})
        table.add(number, &StandInScreen::create);
}

// Splits one OfferRows into a line in each of the three files, tied together by exchange_id. The
// files are written whole, so a second call replaces the offers of the first, and an empty list
// leaves just the header rows.
void ExchangeTest::writeOffers(const std::vector<OfferRows>& offers) {
    std::string payment = "exchange_id\ttype\titem_id";
    for (int i = 1; i <= 10; ++i)
        payment += "\tmaterial" + std::to_string(i);
    payment += "\n";
    std::string acceptance = "exchange_id\tcount\tlevel\n";
    std::string exchange = "exchange_id\tcategory\n";
    for (const OfferRows& offer : offers) {
        const std::string id = std::to_string(offer.id);
        payment += id + "\t" + std::to_string(offer.type) + "\t" + std::to_string(offer.item);
        // Fills the ten material columns whatever the offer gives: materials {401, 402} become
        // 401, 402 and eight zeros, and entries past the tenth are dropped.
        for (size_t i = 0; i < 10; ++i)
            payment += "\t" + std::to_string(i < offer.materials.size() ? offer.materials[i] : 0);
        payment += "\n";
        acceptance +=
            id + "\t" + std::to_string(offer.count) + "\t" + std::to_string(offer.level) + "\n";
        exchange += id + "\t" + std::to_string(offer.category) + "\n";
    }
    writeMaster("exchange_payment.tsv", payment);
    writeMaster("exchange_acceptance.tsv", acceptance);
    writeMaster("exchange.tsv", exchange);
}

void ExchangeTest::giveOffers(const std::vector<LiveOffer>& offers) {
    json11::Json::array data;
    // The clock is read once, so the times of the offers in one call are relative to the same
    // moment.
    const auto now = static_cast<int>(engine::Clock::now());
    // Here start is a switch and not a time: 0 is sent as 0, and other values become 100 seconds
    // ago. An end of 60 closes the offer a minute from now, and a negative end makes it already
    // over.
    for (const LiveOffer& offer : offers)
        data.push_back(json11::Json::object{{"exchange_id", offer.id},
                                            {"title", offer.title},
                                            {"message", "キャラA×2"},
                                            {"start_time", offer.start == 0 ? 0 : now - 100},
                                            {"end_time", now + offer.end},
                                            {"exchange_now_count", offer.now},
                                            {"exchange_max_count", offer.max},
                                            {"reset_type", offer.reset}});
    // Emptied first, so that offers from an earlier call in the same test do not stay beside the
    // new ones.
    UserData::getInstance().mExchangeMap.clear();
    loadPlayerData(json11::Json::object{
        {"result_code", 0},
        {"result", json11::Json::object{{"exchange_info", json11::Json::object{{"data", data}}}}}});
}

void ExchangeTest::giveBox(const std::vector<Own>& box, const std::vector<int>& team) {
    // The list is reset before the records are loaded, so the box holds exactly the characters
    // given here.
    UserData::getInstance().initCharaList(CharaOwnerType::Player);
    json11::Json::array records;
    for (const Own& own : box)
        records.push_back(json11::Json::object{{"id", own.uniqueID},
                                               {"chara_id", own.charaID},
                                               {"chara_lv", 1},
                                               {"is_protect", own.locked}});
    loadPlayerData(json11::Json::object{
        {"result_code", 0},
        {"result", json11::Json::object{{"chara_info", json11::Json::object{{"data", records}}}}}});
    // The team goes last because it names its members by unique ID, and those characters have to
    // be in the box by then.
    loadTeam(team);
}

void ExchangeTest::openList(int category) {
    menu->setSelectedExchangeCategory(category);
    open(MenuState::Chara_Exchange);
}

void ExchangeTest::openDetails(int category, int exchangeID) {
    openList(category);
    // Set between the two openings, so the details find this ID even if the list changes the
    // selection on entry.
    menu->setSelectedExchangeID(exchangeID);
    open(MenuState::Chara_Exchange_Info);
}

// A bounding box is expressed in the parent's coordinates, so the parent and not the node converts
// the point to world space. The node must therefore have a parent.
engine::Vec2 ExchangeTest::centreOf(const engine::Node* node) {
    const engine::Rect box = node->getBoundingBox();
    return node->getParent()->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY()));
}

void ExchangeTest::hold(const engine::Vec2& point, int frames) {
    touchBegan(point);
    runFrames(frames);
    touchEnded(point);
    // One more frame lets the screen act on the release before the test looks at the outcome.
    runFrames(1);
}

std::vector<int> ExchangeTest::boxUniqueIDs() const {
    UserData& user = UserData::getInstance();
    std::vector<int> ids;
    for (int i = 0; i < user.getCharaCount(CharaOwnerType::Player); ++i)
        ids.push_back(user.getChara(i, CharaOwnerType::Player)->getUniqueID());
    return ids;
}

}  // namespace menu_scene_test
