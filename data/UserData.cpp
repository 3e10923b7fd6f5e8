#include "data/UserData.h"

#include "data/CharaData.h"

#include <cassert>

UserData::UserData() = default;

UserData::~UserData() = default;

void UserData::initCharaList(CharaOwnerType owner) {
    listOf(owner).clear();
}

void UserData::addChara(CharaData* chara, CharaOwnerType owner) {
    engine::Vector<CharaData*>& list = listOf(owner);
    chara->setIndex(static_cast<int32_t>(list.size()));
    list.pushBack(chara);
}

int32_t UserData::getCharaCount(CharaOwnerType owner) const {
    return static_cast<int32_t>(listOf(owner).size());
}

CharaData* UserData::getChara(int position, CharaOwnerType owner) const {
    assert(position >= 0);
    return listOf(owner).at(static_cast<size_t>(position));
}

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
