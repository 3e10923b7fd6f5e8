#pragma once

#include "data/FriendData.h"

// A guest helper the server offers for one quest: a friend record that is not a friend.
class GuestData : public FriendData {
public:
    static GuestData* create(json11::Json json);
    static GuestData* create(int charaID);

    using FriendData::init;
    bool init(int charaID) override { return FriendData::init(charaID); }
    CharaOwnerType getOwnerType() const override { return CharaOwnerType::Guest; }

protected:
    GuestData() = default;
};
