/*
 * Turns a team's JSON into nine cells, each with a record, a role and a kept ID, and back again.
 * Reading resolves unique IDs through the player's box in UserData. The editing methods change
 * record and role separately, drop the cell's kept ID and leave the change flag to the caller.
 * Writing goes by the role to choose between the record's ID and the kept one.
 */
#include "data/TeamData.h"

#include "data/CharaData.h"
#include "data/UserData.h"
#include "engine/Log.h"

#include <cassert>

TeamData::TeamData() {
    clearCells();
}

TeamData::~TeamData() = default;

TeamData* TeamData::create(json11::Json json) {
    TeamData* team = new TeamData();
    return engine::finishCreate(team, team->init(json));
}

bool TeamData::init(json11::Json json) {
    mTeamID = json["team_id"].int_value();
    mTeamName = json["team_name"].string_value();
    mChangeFlag = false;
    // Cells skipped by the loop below are not written, so an earlier content has to go first.
    clearCells();

    const json11::Json::array& ids = json["id"].array_items();
    const int32_t leaderPosition = json["leader_pos"].int_value();
    const int32_t friendPosition = json["friend_pos"].int_value();
    UserData& userData = UserData::getInstance();
    // Maps a unique ID to its position in the box, which getChara takes.
    const std::map<int32_t, int32_t> box = userData.getUniqueIDMap(CharaOwnerType::Player);
    for (int32_t index = 0; index < kCellCount; ++index) {
        // A cell the list does not reach, or a member the box does not hold, stays empty: the
        // box is loaded before the teams, so such a cell names nothing this device can show.
        if (static_cast<size_t>(index) >= ids.size()) {
            engine::log("TeamData: team %d has no cell %d", mTeamID, index);
            continue;
        }
        const int32_t uniqueID = ids[static_cast<size_t>(index)].int_value();
        // A negative ID names no box record; the cell becomes the friend's at the friend position
        // and stays empty elsewhere.
        if (uniqueID < 0) {
            if (index == friendPosition)
                mTypes[static_cast<size_t>(index)] = Type::Friend;
            continue;
        }
        const auto found = box.find(uniqueID);
        // A position at or past the box's count is treated like an unknown ID, so getChara is not
        // asked for it.
        if (found == box.end() || found->second >= userData.getCharaCount(CharaOwnerType::Player)) {
            // Shown empty, but kept: a save must not write the member out of the team.
            engine::log("TeamData: team %d names unique ID %d, which the box does not hold",
                        mTeamID, uniqueID);
            mAbsentUniqueIDs[static_cast<size_t>(index)] = uniqueID;
            // The cell's role stays empty, so the leader's place is remembered apart from the
            // roles.
            if (index == leaderPosition)
                mAbsentLeaderIndex = index;
            continue;
        }
        mTypes[static_cast<size_t>(index)] = index == leaderPosition ? Type::Leader : Type::Member;
        mCharas.replace(static_cast<size_t>(index),
                        userData.getChara(found->second, CharaOwnerType::Player));
    }
    return true;
}

void TeamData::clearCells() {
    mCharas.clear();
    // The nine placeholders give replace and at an element for each cell index.
    for (int32_t index = 0; index < kCellCount; ++index)
        mCharas.pushBack(CharaData::create(0));
    mTypes.fill(Type::Empty);
    mAbsentUniqueIDs.fill(-1);
    mAbsentLeaderIndex = -1;
}

// Without this, a cell emptied by an edit would still write the old member's ID in getJsonData.
void TeamData::forgetAbsentMember(CellPosition cell) {
    mAbsentUniqueIDs[static_cast<size_t>(cell.getIndex())] = -1;
    if (mAbsentLeaderIndex == cell.getIndex())
        mAbsentLeaderIndex = -1;
}

bool TeamData::isCell(CellPosition cell) {
    return cell.x >= 0 && cell.x < 3 && cell.y >= 0 && cell.y < 3;
}

void TeamData::setChara(CellPosition cell, CharaData* chara) {
    // The assert is gone in builds with NDEBUG, so the test below repeats it and keeps a bad cell
    // from becoming an index.
    assert(isCell(cell) && chara != nullptr);
    if (!isCell(cell) || chara == nullptr)
        return;
    // The role is not touched: a record put into an empty cell is written by getJsonData only
    // after setType makes the cell a member or leader.
    forgetAbsentMember(cell);
    mCharas.replace(static_cast<size_t>(cell.getIndex()), chara);
}

void TeamData::swapChara(CellPosition a, CellPosition b) {
    assert(isCell(a) && isCell(b));
    if (!isCell(a) || !isCell(b))
        return;
    forgetAbsentMember(a);
    forgetAbsentMember(b);
    CharaData* first = getChara(a);
    // Between the two replacements no cell holds this record, so the extra reference keeps it
    // alive until the second one has stored it.
    first->retain();
    mCharas.replace(static_cast<size_t>(a.getIndex()), getChara(b));
    mCharas.replace(static_cast<size_t>(b.getIndex()), first);
    first->release();
}

CharaData* TeamData::getChara(CellPosition cell) const {
    assert(isCell(cell));
    if (!isCell(cell))
        return nullptr;
    return mCharas.at(static_cast<size_t>(cell.getIndex()));
}

CharaData* TeamData::getChara(int index) const {
    return getChara(CellPosition(index));
}

void TeamData::setType(CellPosition cell, Type type) {
    assert(isCell(cell));
    if (!isCell(cell))
        return;
    forgetAbsentMember(cell);
    mTypes[static_cast<size_t>(cell.getIndex())] = type;
}

TeamData::Type TeamData::getType(CellPosition cell) const {
    assert(isCell(cell));
    if (!isCell(cell))
        return Type::Empty;
    return mTypes[static_cast<size_t>(cell.getIndex())];
}

// x is the outer loop, so (0, 2) is found before (1, 0). The fallback (0, 0) looks like a hit
// there, so callers who need to know check the role of the cell returned.
CellPosition TeamData::findFirst(Type type) const {
    for (int32_t x = 0; x < 3; ++x) {
        for (int32_t y = 0; y < 3; ++y) {
            if (getType(CellPosition(x, y)) == type)
                return CellPosition(x, y);
        }
    }
    return CellPosition();
}

CharaData* TeamData::getFriendChara() const {
    const CellPosition cell = getFriendPos();
    return getType(cell) == Type::Friend ? getChara(cell) : nullptr;
}

json11::Json TeamData::getJsonData() const {
    json11::Json::array ids;
    for (int32_t index = 0; index < kCellCount; ++index) {
        const Type type = mTypes[static_cast<size_t>(index)];
        // Empty and friend cells hold placeholders, whose IDs must not be written. Their entry is
        // the kept ID, which is -1 unless init found a member missing from the box.
        const bool holdsMember = type == Type::Leader || type == Type::Member;
        if (holdsMember)
            ids.push_back(getChara(index)->getUniqueID());
        else
            ids.push_back(mAbsentUniqueIDs[static_cast<size_t>(index)]);
    }
    const CellPosition leader = getLeaderPos();
    // A leader set by an edit wins over the remembered one. With leader ID 812 missing from the
    // box at index 4 and no other leader, "id" holds 812 at index 4 and "leader_pos" is 4, so the
    // next reading can restore both.
    const bool hasLeader = getType(leader) == Type::Leader;
    return json11::Json::object{
        {"team_id", mTeamID},
        {"team_name", mTeamName},
        {"id", ids},
        {"leader_pos",
         !hasLeader && mAbsentLeaderIndex >= 0 ? mAbsentLeaderIndex : leader.getIndex()},
        {"friend_pos", getFriendPos().getIndex()},
    };
}
