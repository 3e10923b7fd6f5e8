/*
 * Answers the grid's questions from the live player data, copying what it needs into plain records
 * and index lists. Records, teams and rank come from the UserData singleton, the time from the
 * engine's clock, and the selections from the menu scene given at construction. Nothing is cached:
 * each call reads the current state, and a returned record or list does not follow later changes.
 */
#include "menu/chara_view/MenuCharaPlayerGridSource.h"

#include "data/CharaData.h"
#include "data/FriendData.h"
#include "data/TeamData.h"
#include "data/UserData.h"
#include "engine/Clock.h"
#include "menu/MenuScene.h"

int32_t MenuCharaPlayerGridSource::getCharaCount(CharaOwnerType owner) const {
    return UserData::getInstance().getCharaCount(owner);
}

MenuCharaGridRecord MenuCharaPlayerGridSource::getRecord(int32_t index,
                                                         CharaOwnerType owner) const {
    const CharaData* chara = UserData::getInstance().getChara(index, owner);
    MenuCharaGridRecord record;
    record.charaID = chara->getCharaID();
    record.uniqueID = chara->getUniqueID();
    record.level = chara->getLv();
    record.element = static_cast<int32_t>(chara->getElement());
    record.tribe = static_cast<int32_t>(chara->getTribe());
    record.cursorCount = chara->getCursorCount();
    record.rarity = chara->getRarity();
    record.hp = chara->getHP();
    record.st = chara->getST();
    record.cost = chara->getCost();
    record.locked = chara->getLockFlag();
    // json11 returns a null value for an absent key, and int_value of anything but a number is 0,
    // so records without these keys need no check.
    const json11::Json json = chara->getJsonData();
    record.jsonUserRank = json["user_rank"].int_value();
    record.jsonCharaID = json["chara_id"].int_value();
    // Only records that are FriendData carry the owner's fields; for others the cast gives null
    // and the defaults of 0 and false stay.
    if (const auto* other = dynamic_cast<const FriendData*>(chara)) {
        record.userRank = other->getUserRank();
        record.lastPlay = other->getLastPlayTimestamp();
        record.accepted = other->getAccepted();
        record.accompanied = other->getAccompanied();
    }
    return record;
}

std::vector<int32_t> MenuCharaPlayerGridSource::getTeamIDs() const {
    return UserData::getInstance().getTeamIDs();
}

// Cells are visited in index order, and the helper's and empty cells are skipped. With the leader
// at record index 4 in cell 0, a helper in cell 1 and a member at index 9 in cell 2, the result is
// {4, 9}: record indices, not cells or character IDs.
std::vector<int32_t> MenuCharaPlayerGridSource::membersOf(const TeamData* team) {
    std::vector<int32_t> members;
    if (team == nullptr)
        return members;
    for (int cell = 0; cell < TeamData::kCellCount; ++cell) {
        const TeamData::Type type = team->getType(CellPosition(cell));
        const CharaData* chara = team->getChara(cell);
        if ((type == TeamData::Type::Leader || type == TeamData::Type::Member) && chara != nullptr)
            members.push_back(chara->getIndex());
    }
    return members;
}

std::vector<int32_t> MenuCharaPlayerGridSource::getTeamMembers(int32_t teamID) const {
    return membersOf(UserData::getInstance().getTeam(teamID));
}

std::vector<int32_t> MenuCharaPlayerGridSource::getSelectedTeamMembers() const {
    // A null selected team gives an empty list, as an unknown ID does in getTeamMembers.
    return membersOf(UserData::getInstance().getSelectedTeam());
}

int32_t MenuCharaPlayerGridSource::getUserRank() const {
    return UserData::getInstance().getUserRank();
}

int64_t MenuCharaPlayerGridSource::getNow() const {
    return static_cast<int64_t>(engine::Clock::now());
}

std::vector<int32_t> MenuCharaPlayerGridSource::getGuestNum() const {
    // The scene is optional for the two selection lists only; the other answers do not use it. The
    // pointer is not owned, so a scene passed in must outlive this source.
    return mScene != nullptr ? mScene->getGuestNum() : std::vector<int32_t>();
}

std::vector<int32_t> MenuCharaPlayerGridSource::getCharaMultipleSelectData() const {
    return mScene != nullptr ? mScene->getCharaMultipleSelectData() : std::vector<int32_t>();
}
