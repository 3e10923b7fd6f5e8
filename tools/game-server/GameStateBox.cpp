/*
 * Lets the player's characters be grown, evolved, sold, traded, protected and put in teams, with
 * the coins, gems and picture book that go with it. Requests name characters by unique ID, which
 * findChara turns into a position in mCharas, while the master values come from charaStats. The
 * handlers that can refuse do all their checks before the first change, so a refusal leaves the
 * player as it was. Positions hold only until removeCharas runs, so records are read or rewritten
 * before it. Characters used up must pass canGiveUp, and new ones enter through addChara.
 */
#include "tools/game-server/GameState.h"

#include <algorithm>
#include <cmath>

#include "tools/game-server/ContentDates.h"
#include "tools/game-server/JsonHelpers.h"
#include "tools/game-server/Period.h"
#include "tools/game-server/TeamRules.h"

namespace game_server {

using json11::Json;

namespace {

// The most characters one power-up may use, and also the most one sale may take.
constexpr int kMaxMaterials = 10;
// The exp a character of that strength rank has at a level, by the game's curve.
int requiredExp(const Json& stats, int level) {
    if (level <= 1)
        return 0;
    // With strength rank 2 the factor is 10; at level 15 the base is 14 × 50 / 70 = 10, and 10 to
    // the power 2.8 is about 630.96, so 6310 exp is needed.
    const double factor = stats["rank"].int_value() * 5.0;
    return static_cast<int>(std::lround(factor * std::pow((level - 1) * 50.0 / 70.0, 2.8)));
}

// Never below 1, so that null master values still give a usable bound for levelOf and for the cost
// in evolve.
int maxLevel(const Json& stats) {
    return std::max(1, stats["max_lv"].int_value());
}

// A box character's exp; one that comes with a level and no exp has the least of its level, as
// the game reads it.
int charaExp(const Json& chara, const Json& stats) {
    // addChara stores 0 whatever the level, so without this reading a character given at a high
    // level would fall back to level 1 at its first power-up.
    const int exp = chara["exp"].int_value();
    return exp == 0 ? requiredExp(stats, chara["chara_lv"].int_value()) : exp;
}

// The highest level whose required exp is reached, never past the top level. With strength rank 2,
// 6309 exp is still level 14 and 6310 is level 15, if the top level allows it.
int levelOf(const Json& stats, int exp) {
    int level = 1;
    while (level < maxLevel(stats) && requiredExp(stats, level + 1) <= exp)
        ++level;
    return level;
}

// Takes its own copy because equal values become neighbours only after sorting, and the caller's
// order must stay.
bool hasDuplicates(std::vector<int> values) {
    std::sort(values.begin(), values.end());
    return std::adjacent_find(values.begin(), values.end()) != values.end();
}

}  // namespace

Json GameState::charaStats(int charaID) const {
    // The content is keyed by the ID as text. An unknown ID gives null, whose numbers all read as
    // 0, so callers that need real values test for an object or a positive field.
    return mTemplates.get("charas")[std::to_string(charaID)];
}

int GameState::findChara(int uniqueID) const {
    // The position is good only until the box next loses a character, since removal shifts those
    // behind it.
    for (size_t i = 0; i < mCharas.size(); ++i) {
        if (mCharas[i]["id"].int_value() == uniqueID)
            return static_cast<int>(i);
    }
    return -1;
}

int GameState::addChara(int charaID, int level) {
    const int uniqueID = mNextCharaID++;
    // The new character goes last, which evolve relies on when it answers with the last one. A
    // level of 0, as a missing one reads, becomes 1.
    mCharas.push_back(Json::object{{"id", uniqueID},
                                   {"chara_id", charaID},
                                   {"chara_lv", std::max(1, level)},
                                   {"exp", 0},
                                   {"s_skill_lv", 1},
                                   {"is_protect", false}});
    // The entry outlives the character: removeCharas leaves the picture book alone.
    mLibrary[charaID] = kLibraryObtained;
    return uniqueID;
}

// The list of chara IDs is a copy that is used up as matches are found. Against 7, 7, 9, two
// characters of 7 pass but a third finds none left. IDs left over do not fail the check, so a
// shorter or empty list passes.
bool GameState::areAmong(const std::vector<int>& uniqueIDs, std::vector<int> charaIDs) const {
    for (int uniqueID : uniqueIDs) {
        const int position = findChara(uniqueID);
        auto wanted = position < 0 ? charaIDs.end()
                                   : std::find(charaIDs.begin(), charaIDs.end(),
                                               mCharas[position]["chara_id"].int_value());
        if (wanted == charaIDs.end())
            return false;
        charaIDs.erase(wanted);
    }
    return true;
}

bool GameState::canGiveUp(const std::vector<int>& uniqueIDs) const {
    // A repeated ID would count twice towards exp or price while only one character leaves the
    // box.
    if (hasDuplicates(uniqueIDs))
        return false;
    const std::set<int> inTeams = TeamRules::members(mTeams);
    for (int uniqueID : uniqueIDs) {
        const int position = findChara(uniqueID);
        if (position < 0 || inTeams.count(uniqueID) != 0 ||
            mCharas[position]["is_protect"].bool_value())
            return false;
    }
    // An empty list gets here too; strengthen and sell refuse it themselves.
    return true;
}

// Keeps the order of the rest and ignores IDs not in the box. The teams are not touched, so a
// caller must have ruled out team members or replace them itself, as evolve does.
void GameState::removeCharas(const std::vector<int>& uniqueIDs) {
    const std::set<int> gone(uniqueIDs.begin(), uniqueIDs.end());
    mCharas.erase(
        std::remove_if(mCharas.begin(), mCharas.end(),
                       [&](const Json& chara) { return gone.count(chara["id"].int_value()) != 0; }),
        mCharas.end());
}

Json GameState::strengthen(const Json& data, ResultCode& code) {
    const int basePosition = findChara(data["base_chara"].int_value());
    const std::vector<int> materials = integers(data["material"]);
    // The base is kept, so it may be in a team or protected; canGiveUp judges the materials alone,
    // and the base has to be ruled out among them separately.
    if (basePosition < 0 || materials.empty() || materials.size() > kMaxMaterials ||
        std::count(materials.begin(), materials.end(), data["base_chara"].int_value()) != 0 ||
        !canGiveUp(materials)) {
        code = ResultCode::Rejected;
        return Json();
    }
    const Json base = mCharas[basePosition];
    const Json stats = charaStats(base["chara_id"].int_value());
    const int level = base["chara_lv"].int_value();
    // The game's preview: level × price rate × materials in coins, and each material's level ×
    // base exp, half as much again for the base's element.
    const int cost = level * stats["price_rate"].int_value() * static_cast<int>(materials.size());
    // Null master values make the cost 0, which any purse could pay, so they are refused here
    // explicitly.
    if (!stats.is_object() || mCoin < cost) {
        code = ResultCode::Rejected;
        return Json();
    }
    double gained = 0;
    for (int uniqueID : materials) {
        const Json& material = mCharas[findChara(uniqueID)];
        const Json materialStats = charaStats(material["chara_id"].int_value());
        const double exp = static_cast<double>(material["chara_lv"].int_value()) *
                           materialStats["exp"].int_value();
        const bool sameElement =
            materialStats["element"].int_value() == stats["element"].int_value();
        // Each material is rounded on its own before the sum: level 5 with base exp 101 gives 505,
        // or 757.5 and so 758 for the same element.
        gained += std::round(exp * (sameElement ? 1.5 : 1.0));
    }
    // Exp stops at what the top level needs; anything beyond it is lost.
    const int exp = std::min(charaExp(base, stats) + static_cast<int>(gained),
                             requiredExp(stats, maxLevel(stats)));
    const Json grown = overlay(base, {{"exp", exp}, {"chara_lv", levelOf(stats, exp)}});
    // Written back before the materials go, because their removal can shift the base's position.
    mCharas[basePosition] = grown;
    mCoin -= cost;
    removeCharas(materials);

    Json::object result = resultWithPlayer("strengthen_character").object_items();
    // The game reads the grown base from the block's last element.
    result["chara_info"] = Json::object{{"data", Json::array{grown}}};
    result["success"] = 1;
    return result;
}

Json GameState::evolve(const Json& data, ResultCode& code) {
    const int baseID = data["base_chara"].int_value();
    const int basePosition = findChara(baseID);
    const std::vector<int> materials = integers(data["material"]);
    // A copy, since the base itself leaves the box below while its values are still needed.
    const Json base = basePosition >= 0 ? mCharas[basePosition] : Json();
    const Json stats = charaStats(base["chara_id"].int_value());
    const std::vector<int> recipe = integers(stats["materials"]);
    // A top level of 70 and a recipe of three cost 70 × 3 × 100 = 21000 coins.
    const int cost = maxLevel(stats) * static_cast<int>(recipe.size()) * 100;
    // Each material must be one the recipe asks for, and the base at its top level.
    if (basePosition < 0 || stats["evolution"].int_value() <= 0 ||
        base["chara_lv"].int_value() < maxLevel(stats) || !canGiveUp(materials) ||
        !areAmong(materials, recipe) || mCoin < cost ||
        std::count(materials.begin(), materials.end(), baseID) != 0) {
        code = ResultCode::Rejected;
        return Json();
    }
    mCoin -= cost;
    std::vector<int> gone = materials;
    gone.push_back(baseID);
    removeCharas(gone);
    const int evolvedID = addChara(stats["evolution"].int_value(), 1);
    // The base may stand in a team, as canGiveUp was asked only about the materials. The evolved
    // character has a new unique ID, so without this the teams would keep naming one that is gone.
    mTeams = TeamRules::withMemberReplaced(mTeams, baseID, evolvedID);

    Json::object result = resultWithPlayer("evolve_character").object_items();
    // The game reads the evolved character from the block's last element.
    result["chara_info"] = Json::object{{"data", Json::array{mCharas.back()}}};
    return result;
}

Json GameState::sell(const Json& data, ResultCode& code) {
    const std::vector<int> sold = integers(data["chara_info"]["sell"]);
    if (sold.empty() || sold.size() > kMaxMaterials || !canGiveUp(sold)) {
        code = ResultCode::Rejected;
        return Json();
    }
    // The game's price: base price × level of each.
    for (int uniqueID : sold) {
        // Priced while the characters are still in the box: a base price of 50 at level 12 brings
        // 600 coins.
        const Json& chara = mCharas[findChara(uniqueID)];
        mCoin += charaStats(chara["chara_id"].int_value())["price"].int_value() *
                 chara["chara_lv"].int_value();
    }
    removeCharas(sold);
    return resultWithPlayer("sell_character");
}

Json GameState::exchange(const Json& data, ResultCode& code) {
    const int exchangeID = data["exchange_id"].int_value();
    const Json offer = mTemplates.get("exchanges")[std::to_string(exchangeID)];
    // The offer's content says what is asked and given; the player's own record holds the period
    // and the count of trades made. Both must exist.
    auto record = std::find_if(mExchanges.begin(), mExchanges.end(), [&](const Json& held) {
        return held["exchange_id"].int_value() == exchangeID;
    });
    const std::vector<int> materials = integers(data["exchange_item"]["material"]);
    const std::vector<int> wanted = integers(offer["materials"]);
    // The sizes are compared because areAmong alone accepts fewer characters than the offer asks
    // for.
    const bool fits =
        canGiveUp(materials) && materials.size() == wanted.size() && areAmong(materials, wanted);
    // A maximum count of 0 means no limit; with a maximum of 3, the fourth trade is refused.
    if (!offer.is_object() || record == mExchanges.end() || !fits ||
        !Period(static_cast<int64_t>((*record)["start_time"].number_value()),
                static_cast<int64_t>((*record)["end_time"].number_value()))
             .isOpenAt(mClock()) ||
        ((*record)["exchange_max_count"].int_value() != 0 &&
         (*record)["exchange_now_count"].int_value() >=
             (*record)["exchange_max_count"].int_value())) {
        code = ResultCode::Rejected;
        return Json();
    }
    removeCharas(materials);
    const int type = offer["type"].int_value();
    if (type == 1)
        addChara(offer["item_id"].int_value(), offer["level"].int_value());
    else if (type == 2)
        mFreeGem += offer["count"].int_value();
    else if (type == 3)
        mCoin += offer["count"].int_value();
    *record =
        overlay(*record, {{"exchange_now_count", (*record)["exchange_now_count"].int_value() + 1}});

    Json::object result = resultWithPlayer("exchange_character").object_items();
    result["exchange_info"] = Json::object{{"data", Json::array{*record}}};
    return result;
}

Json GameState::timedExchange(const Json& record) {
    Json::object timed = record.object_items();
    const int64_t start = ContentDates::startOf(record);
    timed.erase("start_date_time");
    timed.erase("end_date_time");
    // json11 holds numbers as int or double, so the 64-bit seconds are stored as double and
    // exchange casts them back.
    timed["start_time"] = static_cast<double>(start == Period::kNoStart ? 0 : start);
    timed["end_time"] = static_cast<double>(ContentDates::endOf(record));
    return timed;
}

Json GameState::protectCharas(const Json& data, ResultCode&) {
    for (const Json& item : data["chara_info"].array_items()) {
        // An ID not in the box is skipped and the others still apply.
        const int position = findChara(item["id"].int_value());
        if (position >= 0)
            mCharas[position] =
                overlay(mCharas[position], {{"is_protect", item["protect"].bool_value()}});
    }
    return resultWithPlayer("send_protect_character");
}

Json GameState::changeTeams(const Json& data, ResultCode& code) {
    const Json& sent = data["team_info"];
    // The box's unique IDs, against which the members sent are checked.
    std::set<int> boxIDs;
    for (const Json& chara : mCharas)
        boxIDs.insert(chara["id"].int_value());
    // A team the server could not fight stays out: the app, out of step, takes the server's.
    if (!TeamRules::canChange(sent, mTeams, boxIDs, kMaxNameBytes)) {
        code = ResultCode::OutOfStep;
        return Json();
    }
    mTeams = TeamRules::changed(mTeams, sent);
    return resultWithPlayer("change_team");
}

Json GameState::changeTeamName(const Json& data, ResultCode& code) {
    const Json& named = data["team_info"][0];
    // json11 values cannot be changed in place, so the name is set in a copy of the list that then
    // replaces the held one.
    Json::array teams = mTeams["data"].array_items();
    auto held = std::find_if(teams.begin(), teams.end(), [&](const Json& team) {
        return team["team_id"].int_value() == named["team_id"].int_value();
    });
    const std::string name = named["name"].string_value();
    // The limit counts bytes, not characters: at three bytes each, 21 Japanese characters (63
    // bytes) fit and 22 do not.
    if (held == teams.end() || name.empty() || name.size() > kMaxNameBytes) {
        code = ResultCode::Rejected;
        return Json();
    }
    *held = overlay(*held, {{"team_name", name}});
    mTeams = overlay(mTeams, {{"data", teams}});
    return resultWithPlayer("change_team_name");
}

Json GameState::library(const Json&, ResultCode&) {
    Json::array entries;
    for (const auto& [charaID, flag] : mLibrary)
        entries.push_back(Json::object{{"id", charaID}, {"flag", flag}});
    Json::object result = resultWithPlayer("get_library_list").object_items();
    result["library_info"] = Json::object{{"data", entries}};
    return result;
}

}  // namespace game_server
