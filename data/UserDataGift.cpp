#include "data/UserData.h"

#include "data/GiftData.h"

#include <cassert>

// FIXME: least bodies until the gift box lands: the list is emptied and appended to, nothing is
// merged, counted, stored or loaded. Replaced whole by the section's own file.

void UserData::initGiftList() {
    mGiftList.clear();
}

void UserData::loadGiftList() {
    initGiftList();
}

void UserData::updateGiftList(json11::Json) {}

void UserData::saveGiftList() {}

int32_t UserData::getGiftCount() const {
    return static_cast<int32_t>(mGiftList.size());
}

GiftData* UserData::getGift(int position) const {
    assert(position >= 0 && position < getGiftCount());
    return mGiftList.at(static_cast<size_t>(position));
}

int32_t UserData::getNotReadCount() const {
    return 0;
}

json11::Json::array UserData::getCanReceiveGiftId() const {
    return {};
}

void UserData::readGift() {}

json11::Json::array UserData::getCanRemoveGiftId() const {
    return {};
}

int32_t UserData::getCanRemoveGiftCount() const {
    return 0;
}

void UserData::updateRead(int) {}

void UserData::updateProtect(int, bool) {}

void UserData::removeGift(const json11::Json::array&) {}

void UserData::removeGift(int) {}

void UserData::addGift(GiftData* gift) {
    mGiftList.pushBack(gift);
}
