/*
 * Keeps the box, friend and guest lists, and ties each record's index and unique-ID entry to its
 * list position. Loading clears a list and appends the stored records; updating the box or the
 * friends looks up each server element by unique ID, changes or appends the record, and then
 * saves. Positions hold only until a list shrinks, so removal and the friend save, which drops
 * duplicates, both end in a renumbering. Master data comes in a separate pass over all three
 * lists, loadCharaData.
 */
#include "data/UserData.h"

#include "data/CharaData.h"
#include "data/CharaDataLoader.h"
#include "data/FriendData.h"
#include "data/GuestData.h"
#include "engine/Log.h"

#include <cassert>
#include <unordered_map>

namespace {

// Under each key lies an object with a "data" array, the same shape as the server's block, so one
// create function per record type reads both.
constexpr const char* kPlayerCharaKey = "chara_info";
constexpr const char* kFriendCharaKey = "friend_info";

// The friend records of a list that holds only friends; a record of another kind is skipped.
template <typename Visit>
void forEachFriend(const engine::Vector<CharaData*>& list, Visit&& visit) {
    for (CharaData* chara : list) {
        if (const FriendData* friendData = dynamic_cast<const FriendData*>(chara))
            visit(*friendData);
    }
}

// The array follows list order and loading appends in array order, so the order of a list survives
// a save and a load.
json11::Json listJson(const engine::Vector<CharaData*>& list) {
    json11::Json::array data;
    for (const CharaData* chara : list)
        data.push_back(chara->getJsonData());
    return data;
}

}  // namespace

// Reuses the const overload so that the owner switch exists once. Casting const away is valid
// because this object is not const here.
engine::Vector<CharaData*>& UserData::listOf(CharaOwnerType owner) {
    return const_cast<engine::Vector<CharaData*>&>(
        static_cast<const UserData*>(this)->listOf(owner));
}

const engine::Vector<CharaData*>& UserData::listOf(CharaOwnerType owner) const {
    switch (owner) {
        case CharaOwnerType::Friend:
            return mFriendCharaList;
        case CharaOwnerType::Guest:
            return mGuestCharaList;
        case CharaOwnerType::Player:
        default:
            return mPlayerCharaList;
    }
}

std::map<int32_t, int32_t>* UserData::uniqueIDMapOf(CharaOwnerType owner) {
    switch (owner) {
        case CharaOwnerType::Player:
            return &mPlayerUniqueIDMap;
        case CharaOwnerType::Friend:
            return &mFriendUniqueIDMap;
        case CharaOwnerType::Guest:
        default:
            return nullptr;
    }
}

// List and map are cleared together; entries left in the map would lead to positions that no
// longer exist.
void UserData::initCharaList(CharaOwnerType owner) {
    listOf(owner).clear();
    if (std::map<int32_t, int32_t>* map = uniqueIDMapOf(owner))
        map->clear();
}

void UserData::addChara(CharaData* chara, CharaOwnerType owner) {
    assert(chara != nullptr);
    if (chara == nullptr)
        return;
    engine::Vector<CharaData*>& list = listOf(owner);
    // The size before the append is the new record's position: a fourth record gets index 3.
    const int32_t position = static_cast<int32_t>(list.size());
    chara->setIndex(position);
    list.pushBack(chara);
    // Assignment, not insertion: when a unique ID repeats, both records stay in the list and the
    // map leads to the later one.
    if (std::map<int32_t, int32_t>* map = uniqueIDMapOf(owner))
        (*map)[chara->getUniqueID()] = position;
}

int32_t UserData::getCharaCount(CharaOwnerType owner) const {
    return static_cast<int32_t>(listOf(owner).size());
}

CharaData* UserData::getChara(int position, CharaOwnerType owner) const {
    assert(position >= 0 && position < getCharaCount(owner));
    return listOf(owner).at(static_cast<size_t>(position));
}

// Guests are refused, as they have no map. Removing position 1 of four records moves the ones at 2
// and 3 to 1 and 2, so a position the caller read earlier must be looked up again.
void UserData::removeChara(int position, CharaOwnerType owner) {
    engine::Vector<CharaData*>& list = listOf(owner);
    const bool removable = uniqueIDMapOf(owner) != nullptr && position >= 0 &&
                           position < static_cast<int32_t>(list.size());
    assert(removable);
    if (!removable)
        return;
    list.erase(static_cast<size_t>(position));
    renumber(owner);
}

// Rebuilds the map from nothing, which also drops the IDs of removed records. Walking in list
// order lets the later of two equal IDs win, as in addChara.
void UserData::renumber(CharaOwnerType owner) {
    engine::Vector<CharaData*>& list = listOf(owner);
    std::map<int32_t, int32_t>* map = uniqueIDMapOf(owner);
    if (map != nullptr)
        map->clear();
    int32_t position = 0;
    for (CharaData* chara : list) {
        chara->setIndex(position);
        if (map != nullptr)
            (*map)[chara->getUniqueID()] = position;
        ++position;
    }
}

std::map<int32_t, int32_t> UserData::getUniqueIDMap(CharaOwnerType owner) const {
    switch (owner) {
        case CharaOwnerType::Player:
            return mPlayerUniqueIDMap;
        case CharaOwnerType::Friend:
            return mFriendUniqueIDMap;
        case CharaOwnerType::Guest:
        default:
            // Where asserts are compiled out, the caller gets an empty map.
            assert(false && "the guest list has no unique-ID map");
            return {};
    }
}

int32_t UserData::getNewCharaCount() const {
    int32_t count = 0;
    for (const CharaData* chara : mPlayerCharaList) {
        if (chara->getIsNew())
            ++count;
    }
    return count;
}

int32_t UserData::getFriendCount() const {
    int32_t count = 0;
    forEachFriend(mFriendCharaList, [&count](const FriendData& friendData) {
        if (friendData.getAccepted())
            ++count;
    });
    return count;
}

// Tests the same flag as getFriendCount with the opposite answer, so each friend record counts in
// exactly one of the two.
int32_t UserData::getPendingCount() const {
    int32_t count = 0;
    forEachFriend(mFriendCharaList, [&count](const FriendData& friendData) {
        if (!friendData.getAccepted())
            ++count;
    });
    return count;
}

// Clearing first makes a repeated load replace the box instead of doubling it. With nothing
// stored, the null JSON yields an empty array and the box stays empty.
void UserData::loadPlayerCharaList() {
    initCharaList(CharaOwnerType::Player);
    // Held in a named variable because the loop walks a reference into it, which a temporary might
    // not outlive.
    const json11::Json stored = loadSection(kPlayerCharaKey);
    for (const json11::Json& element : stored["data"].array_items())
        addChara(CharaData::create(element), CharaOwnerType::Player);
}

// This is a merge: box records that the block doesn't mention stay as they are.
void UserData::updatePlayerCharaList(json11::Json response) {
    for (const json11::Json& element : response["result"]["chara_info"]["data"].array_items()) {
        // addChara enters new IDs in the map at once, so an ID that comes twice in one block is
        // appended first and updated the second time.
        const auto found = mPlayerUniqueIDMap.find(element["id"].int_value());
        if (found != mPlayerUniqueIDMap.end()) {
            getChara(found->second, CharaOwnerType::Player)->updateInfo(element);
            continue;
        }
        CharaData* chara = CharaData::create(element);
        addChara(chara, CharaOwnerType::Player);
        // Set for records appended here; the load path adds stored ones without touching the flag.
        chara->setIsNew(true);
    }
    savePlayerCharaList();
}

void UserData::savePlayerCharaList() {
    saveSection(kPlayerCharaKey, json11::Json::object{{"data", listJson(mPlayerCharaList)}});
}

void UserData::loadFriendCharaList() {
    initCharaList(CharaOwnerType::Friend);
    const json11::Json stored = loadSection(kFriendCharaKey);
    for (const json11::Json& element : stored["data"].array_items()) {
        // An element that gives no record is skipped, so positions count the listed friends and
        // not the stored elements.
        if (FriendData* friendData = FriendData::create(element))
            addChara(friendData, CharaOwnerType::Friend);
    }
}

void UserData::updateFriendCharaList(json11::Json response) {
    // Deletions wait until the loop is over, so positions stay put while the other elements are
    // handled.
    std::vector<int32_t> removals;
    for (const json11::Json& element : response["result"]["friend_info"]["data"].array_items()) {
        const int32_t uniqueID = element["id"].int_value();
        const bool deleted = element["deleted"].bool_value();
        const auto found = mFriendUniqueIDMap.find(uniqueID);
        if (found == mFriendUniqueIDMap.end()) {
            // A deletion for a friend who isn't listed needs no work.
            if (!deleted) {
                if (FriendData* friendData = FriendData::create(element))
                    addChara(friendData, CharaOwnerType::Friend);
            }
            continue;
        }
        if (deleted) {
            removals.push_back(uniqueID);
            continue;
        }
        const int32_t position = found->second;
        FriendData* replacement = FriendData::create(element);
        // When no replacement can be made, the old record stays in its place.
        if (replacement == nullptr)
            continue;
        // The accompanied flag is the client's own: it survives the server's copy of the friend
        // and is cleared only when the friend's last update time grew.
        bool accompanied = false;
        int32_t lastUpdate = 0;
        if (const FriendData* old =
                dynamic_cast<const FriendData*>(getChara(position, CharaOwnerType::Friend))) {
            accompanied = old->getAccompanied();
            lastUpdate = old->getLastPlayTimestamp();
        }
        // With an old timestamp of 500, a copy stamped 500 keeps a set flag and one stamped 501
        // clears it.
        if (replacement->getLastPlayTimestamp() > lastUpdate)
            accompanied = false;
        replacement->setAccompanied(accompanied);
        // The replacement takes over the old position, so the map entry that led here stays right
        // and no renumbering is needed.
        replacement->setIndex(position);
        mFriendCharaList.replace(static_cast<size_t>(position), replacement);
    }
    for (int32_t uniqueID : removals) {
        // Looked up anew for each ID because every removal shifts the later records: of positions
        // 1 and 3, the second has moved to 2 by its turn. An ID marked deleted twice is no longer
        // found and is passed over.
        const auto found = mFriendUniqueIDMap.find(uniqueID);
        if (found != mFriendUniqueIDMap.end())
            removeChara(found->second, CharaOwnerType::Friend);
    }
    saveFriendCharaList();
}

// Changes the list as well as storing it, so positions read before the call may be out of date.
// With users 7, 8, 7 at positions 0, 1, 2, the first record goes and the other two move to 0 and
// 1.
void UserData::saveFriendCharaList() {
    // Friends are unique by user ID: of records sharing one, the last in list order stays.
    std::unordered_map<int32_t, size_t> lastPositionOfUser;
    // Two passes are needed, since a user's last position is known only after the whole list has
    // been walked.
    size_t position = 0;
    for (const CharaData* chara : mFriendCharaList) {
        if (const FriendData* friendData = dynamic_cast<const FriendData*>(chara))
            lastPositionOfUser[friendData->getUserID()] = position;
        ++position;
    }
    engine::Vector<CharaData*> kept;
    position = 0;
    for (CharaData* chara : mFriendCharaList) {
        const FriendData* friendData = dynamic_cast<const FriendData*>(chara);
        // A record that is not a friend has no user ID to compare and is kept.
        if (friendData == nullptr || lastPositionOfUser[friendData->getUserID()] == position)
            kept.pushBack(chara);
        ++position;
    }
    mFriendCharaList = kept;
    // Index and map must follow the shortened list before it is logged and stored.
    renumber(CharaOwnerType::Friend);

    const json11::Json data = listJson(mFriendCharaList);
    // The check spares the cost of dumping the whole list to text when the log is not verbose.
    if (engine::isLogVerbose()) {
        engine::logDebug("=save_friendLog====\n%s", data.dump().c_str());
        engine::logDebug("=unique_id_map====");
        for (const auto& [uniqueID, index] : mFriendUniqueIDMap)
            engine::logDebug("unique_id[%d], index[%d]", uniqueID, index);
    }
    saveSection(kFriendCharaKey, json11::Json::object{{"data", data}});
}

// The list is cleared before reading, so a block without guests leaves it empty.
void UserData::setGuestCharaList(json11::Json response) {
    initCharaList(CharaOwnerType::Guest);
    for (const json11::Json& element : response["result"]["guest_info"]["data"].array_items()) {
        if (GuestData* guest = GuestData::create(element))
            addChara(guest, CharaOwnerType::Guest);
    }
}

void UserData::loadCharaData() {
    // One read of "chara_data.tsv" for all three lists, asking only for the chara IDs in use.
    std::map<int32_t, std::vector<CharaData*>> recordsOfChara;
    std::vector<int32_t> charaIDs;
    for (const engine::Vector<CharaData*>* list :
         {&mPlayerCharaList, &mFriendCharaList, &mGuestCharaList}) {
        for (CharaData* chara : *list) {
            // Groups the records by chara ID, across lists too. If the box holds chara 5 twice and
            // a friend leads with it, 5 is requested once and its row fills three records.
            std::vector<CharaData*>& records = recordsOfChara[chara->getCharaID()];
            if (records.empty())
                charaIDs.push_back(chara->getCharaID());
            records.push_back(chara);
        }
    }
    // The callback uses the local groups by reference, so it must run before this function
    // returns. The grouped pointers stay valid because the lists hold the records and are not
    // changed meanwhile.
    CharaDataLoader::load(charaIDs, [&recordsOfChara](int32_t charaID, const MasterTsvRow& row) {
        const auto found = recordsOfChara.find(charaID);
        if (found == recordsOfChara.end())
            return;
        for (CharaData* chara : found->second) {
            chara->load(row);
            // A record without exp above level 1 (a stored friend) gets the exp of its level, so
            // that the level update keeps the level the server sent.
            if (chara->getLv() > 1 && chara->getExp() == 0)
                chara->setExp(chara->getRequireExp(chara->getLv()));
            // Comes last because it works from the exp settled above: a level 12 record with 0 exp
            // now has the exp required for level 12, while one at level 1 or with exp of its own
            // goes in unchanged.
            chara->updateLv();
        }
    });
}
