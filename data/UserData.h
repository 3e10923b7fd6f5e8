#pragma once

#include "data/CharaOwnerType.h"
#include "engine/Vector.h"
#include "framework/Singleton.h"

#include <cstdint>

class CharaData;

// FIXME: stand-in until the player state lands; it holds only the three character lists that
// the power-up exp reads, and is replaced whole by the real UserData.
class UserData : public vlt::Singleton<UserData> {
public:
    UserData();
    ~UserData();

    // Empties the list of that owner.
    void initCharaList(CharaOwnerType owner);
    // Appends the record (the list retains it) and sets its index to its position.
    void addChara(CharaData* chara, CharaOwnerType owner);
    int32_t getCharaCount(CharaOwnerType owner) const;
    // The record at a position below the count.
    CharaData* getChara(int position, CharaOwnerType owner) const;

private:
    engine::Vector<CharaData*>& listOf(CharaOwnerType owner);
    const engine::Vector<CharaData*>& listOf(CharaOwnerType owner) const;

    engine::Vector<CharaData*> mPlayerCharaList;
    engine::Vector<CharaData*> mFriendCharaList;
    engine::Vector<CharaData*> mGuestCharaList;
};
