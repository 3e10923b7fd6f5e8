/*
 * Keeps the gift list, merges server changes into it and answers the counts and ID lists asked of
 * it. Callers address a gift either by ID or by its position in the current order, and positions
 * shift whenever the list is sorted or a gift is erased. Only updateGiftList() saves by itself;
 * the read, protect, add and remove methods change memory alone and need a saveGiftList()
 * afterwards to last.
 */
#include "data/UserData.h"

#include "data/GiftData.h"
#include "data/SortRefList.h"
#include "engine/Log.h"

#include <algorithm>
#include <cassert>

namespace {

constexpr const char* kGiftKey = "gift_info";

// The first gift of that ID, or the end of the list.
engine::Vector<GiftData*>::iterator findGift(engine::Vector<GiftData*>& list, int32_t giftID) {
    return std::find_if(list.begin(), list.end(),
                        [giftID](const GiftData* gift) { return gift->getID() == giftID; });
}

// A gift may go only once it has been read and is not protected; the ID list and the count below
// share this test so that they agree.
bool isRemovable(const GiftData* gift) {
    return gift->getIsRead() && !gift->getIsProtect();
}

}  // namespace

void UserData::initGiftList() {
    mGiftList.clear();
}

void UserData::loadGiftList() {
    // The stored order stands: neither sorted nor filtered by "deleted".
    mGiftList.clear();
    const json11::Json stored = loadSection(kGiftKey);
    for (const json11::Json& element : stored["data"].array_items())
        mGiftList.pushBack(GiftData::create(element));
}

void UserData::updateGiftList(json11::Json response) {
    for (const json11::Json& element : response["result"]["gift_info"]["data"].array_items()) {
        const int32_t giftID = element["id"].int_value();
        const bool deleted = element["deleted"].bool_value();
        // Looked up afresh for each element, since an erase or append in an earlier round can
        // invalidate iterators.
        const auto found = findGift(mGiftList, giftID);
        if (found != mGiftList.end()) {
            if (deleted)
                mGiftList.erase(found);
            else
                (*found)->upadateInfo(element);
        } else if (!deleted) {
            // A gift that is both unknown and marked deleted is skipped, so nothing is created
            // just to be dropped.
            mGiftList.pushBack(GiftData::create(element));
        }
    }
    // Highest ID first. Sorting before the save matters because a load takes the stored order as
    // it is.
    sortRefList(mGiftList, [](const GiftData* a, const GiftData* b) { return a->getID() > b->getID(); });
    saveGiftList();
}

void UserData::saveGiftList() {
    json11::Json::array data;
    for (const GiftData* gift : mGiftList)
        data.push_back(gift->getJsonData());
    saveSection(kGiftKey, json11::Json::object{{"data", data}});
}

int32_t UserData::getGiftCount() const {
    return static_cast<int32_t>(mGiftList.size());
}

GiftData* UserData::getGift(int position) const {
    // The position must come from the current list; the check is gone in builds that define
    // NDEBUG.
    assert(position >= 0 && position < getGiftCount());
    return mGiftList.at(static_cast<size_t>(position));
}

int32_t UserData::getNotReadCount() const {
    return static_cast<int32_t>(std::count_if(mGiftList.begin(), mGiftList.end(),
                                              [](const GiftData* gift) { return !gift->getIsRead(); }));
}

json11::Json::array UserData::getCanReceiveGiftId() const {
    json11::Json::array giftIDs;
    for (const GiftData* gift : mGiftList) {
        if (!gift->getIsRead())
            giftIDs.push_back(gift->getID());
    }
    return giftIDs;
}

// Marks the whole list, after which getNotReadCount() is 0 and each unprotected gift becomes
// removable.
void UserData::readGift() {
    for (GiftData* gift : mGiftList)
        gift->setIsRead(true);
}

json11::Json::array UserData::getCanRemoveGiftId() const {
    json11::Json::array giftIDs;
    for (const GiftData* gift : mGiftList) {
        if (isRemovable(gift))
            giftIDs.push_back(gift->getID());
    }
    return giftIDs;
}

int32_t UserData::getCanRemoveGiftCount() const {
    return static_cast<int32_t>(std::count_if(mGiftList.begin(), mGiftList.end(), isRemovable));
}

void UserData::updateRead(int position) {
    getGift(position)->setIsRead(true);
}

void UserData::updateProtect(int position, bool protect) {
    getGift(position)->setIsProtect(protect);
}

void UserData::removeGift(const json11::Json::array& giftIDs) {
    engine::logDebug("削除前:%d", getGiftCount());
    // Goes by ID, not position, because each erase moves the later gifts up by one.
    for (const json11::Json& giftID : giftIDs)
        removeGift(giftID.int_value());
    engine::logDebug("削除後:%d", getGiftCount());
}

void UserData::removeGift(int giftID) {
    const auto found = findGift(mGiftList, giftID);
    // An ID that is not listed is ignored, so a repeated removal is harmless.
    if (found != mGiftList.end())
        mGiftList.erase(found);
}

// The gift goes to the end whatever its ID, and stays there until the next updateGiftList() sorts
// the list.
void UserData::addGift(GiftData* gift) {
    mGiftList.pushBack(gift);
}
