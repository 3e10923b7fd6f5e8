/*
 * Copies the numbers the tests need out of the user data into a TeamView, then tests a list of
 * condition kinds against that view alone. isMatch walks the kinds and calls isKindMatch with each
 * position; the two set kinds go on to ownCellsHoldAll, which reads the values from that position
 * to the end. With the types MaxCost, ElementSet and the values 40, 1, 2, the cost limit is 40 and
 * the elements needed are 1 and 2.
 */
#include "menu/quest/ChallengeConditions.h"

#include "data/CharaData.h"
#include "data/TeamData.h"
#include "data/UserData.h"
#include "engine/Log.h"

#include <map>

namespace {

using Kind = AreaData::PlayConditionType;

bool isOwnCell(const ChallengeConditions::Cell& cell) {
    return cell.ownerType != static_cast<int32_t>(CharaOwnerType::Friend) &&
           cell.ownerType != static_cast<int32_t>(CharaOwnerType::Guest);
}

// Every required key (the non-zero values from position on) is found in some own cell.
bool ownCellsHoldAll(const ChallengeConditions::Values& values, int position,
                     const ChallengeConditions::TeamView& team,
                     int32_t (*keyOf)(const ChallengeConditions::Cell&)) {
    // Maps each required key to whether a cell had it. A repeated value is one entry, so 5, 5, 0
    // needs just one own cell with 5. Zero is never entered, so the zeros of an empty cell mark
    // nothing.
    std::map<int32_t, bool> found;
    for (size_t i = static_cast<size_t>(position); i < values.size(); ++i) {
        if (values[i] != 0)
            found[values[i]] = false;
    }
    for (const ChallengeConditions::Cell& cell : team.cells) {
        if (!isOwnCell(cell))
            continue;
        auto key = found.find(keyOf(cell));
        if (key != found.end())
            key->second = true;
    }
    for (const auto& [key, mark] : found) {
        if (!mark)
            return false;
    }
    return true;
}

}  // namespace

ChallengeConditions::TeamView ChallengeConditions::selectedBattleTeam() {
    const UserData& user = UserData::getInstance();
    TeamView view;
    // Stage and box are filled before the team is looked up, so without a team their tests still
    // have data, while leader and cells stay zero.
    view.clearedStage = user.getClearedStage();
    const int32_t boxCount = user.getCharaCount(CharaOwnerType::Player);
    for (int32_t i = 0; i < boxCount; ++i) {
        if (const CharaData* chara = user.getChara(i, CharaOwnerType::Player))
            view.boxCharaIDs.push_back(chara->getCharaID());
    }
    const TeamData* team = user.getSelectedBattleTeam();
    if (team == nullptr)
        return view;
    if (const CharaData* leader = team->getLeaderChara())
        view.leaderCharaID = leader->getCharaID();
    for (int i = 0; i < TeamData::kCellCount; ++i) {
        const CharaData* chara = team->getChara(i);
        // An empty team position keeps its default cell of zeros, which adds nothing to a sum.
        if (chara == nullptr)
            continue;
        view.cells[static_cast<size_t>(i)] = Cell{
            static_cast<int32_t>(chara->getOwnerType()), chara->getRarity(), chara->getST(),
            chara->getCost(), static_cast<int32_t>(chara->getElement()), chara->getCharaID()};
    }
    return view;
}

bool ChallengeConditions::isMatch(const Types& types, const Values& values,
                                  const TeamView& team) {
    engine::logDebug("ーーーーーーーーーーーーーーーーーーーーーーーーーーーーー");
    for (size_t position = 0; position < types.size(); ++position) {
        // Logged before the test, so when a kind with a label fails, its label is the last one
        // this call logs.
        const char* label = AreaData::getPlayConditionLabel(types[position]);
        if (label[0] != '\0')
            engine::logDebug("%s", label);
        if (!isKindMatch(types[position], values, static_cast<int>(position), team))
            return false;
    }
    return true;
}

bool ChallengeConditions::isKindMatch(Kind type, const Values& values, int position,
                                      const TeamView& team) {
    // A position past the end of values gives 0, so a limit such as MaxCost is then 0.
    const int32_t value =
        static_cast<size_t>(position) < values.size() ? values[static_cast<size_t>(position)] : 0;
    switch (type) {
        // These kinds fail for any team, so an area that lists one of them cannot match.
        case Kind::ComingSoon:
        case Kind::CharaGroup:
        case Kind::ItemUse:
            return false;
        case Kind::StageClear:
            return team.clearedStage >= value;
        case Kind::LeaderChara:
            return team.leaderCharaID == value;
        case Kind::OwnChara:
            for (int32_t charaID : team.boxCharaIDs) {
                if (charaID == value)
                    return true;
            }
            return false;
        case Kind::MaxRarity:
            for (const Cell& cell : team.cells) {
                if (cell.rarity > value)
                    return false;
            }
            return true;
        // All nine cells count here, a friend's or guest's too, unlike in MaxCost. With a limit of
        // 100, cells of 60 and 50 fail at 110. The 64-bit sum has room for nine 32-bit values.
        case Kind::MaxTotalAttack: {
            int64_t sum = 0;
            for (const Cell& cell : team.cells) {
                sum += cell.st;
                if (sum > value)
                    return false;
            }
            return true;
        }
        case Kind::OneRarity:
            for (const Cell& cell : team.cells) {
                if (cell.rarity == value)
                    return true;
            }
            return false;
        case Kind::ElementSet:
            return isMatchElement(values, position, team);
        // Friend and guest cells are left out: own cells of 30 and 20 beside a friend's 15 make
        // 50.
        case Kind::MaxCost: {
            int64_t sum = 0;
            for (const Cell& cell : team.cells) {
                if (!isOwnCell(cell))
                    continue;
                sum += cell.cost;
                if (sum > value)
                    return false;
            }
            return true;
        }
        case Kind::CharaSet:
            return isSetChara(values, position, team);
        case Kind::None:
        default:
            return true;
    }
}

bool ChallengeConditions::isMatchElement(const Values& values, int position,
                                         const TeamView& team) {
    return ownCellsHoldAll(values, position, team, [](const Cell& cell) { return cell.element; });
}

bool ChallengeConditions::isSetChara(const Values& values, int position, const TeamView& team) {
    return ownCellsHoldAll(values, position, team, [](const Cell& cell) { return cell.charaID; });
}
