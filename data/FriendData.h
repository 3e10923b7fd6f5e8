#pragma once

#include "data/CharaData.h"

#include <cstdint>
#include <string>

// A friend: the leader character of another player, with that player's user ID, name, rank,
// last update time, whether the friendship is accepted and whether the player has taken this
// friend along as helper. Main thread only.
class FriendData : public CharaData {
public:
    // A record of a friend object of the server, or null when init fails. Autoreleased.
    static FriendData* create(json11::Json json);
    // A record for a chara ID alone, as CharaData::create(int) makes it. Autoreleased.
    static FriendData* create(int charaID);

    bool init(int charaID) override;
    // The character keys, then "user_id", "user_rank", "user_name", "last_update_date",
    // "accepted" and "accompanied" (JSON booleans; anything else reads as false).
    bool init(json11::Json json) override;
    // The eleven keys of a stored friend: no "exp".
    json11::Json getJsonData() const override;
    CharaOwnerType getOwnerType() const override { return CharaOwnerType::Friend; }

    virtual int32_t getUserID() const { return mUserID; }
    virtual void setUserID(int32_t userID) { mUserID = userID; }
    virtual std::string getUserName() const { return mUserName; }
    virtual void setUserName(const std::string& userName) { mUserName = userName; }
    virtual int32_t getUserRank() const { return mUserRank; }
    virtual void setUserRank(int32_t userRank) { mUserRank = userRank; }
    virtual int32_t getLastPlayTimestamp() const { return mLastPlayTimestamp; }
    virtual void setLastPlayTimestamp(int32_t timestamp) { mLastPlayTimestamp = timestamp; }
    virtual bool getAccepted() const { return mAccepted; }
    virtual void setAccepted(bool accepted) { mAccepted = accepted; }
    virtual bool getAccompanied() const { return mAccompanied; }
    virtual void setAccompanied(bool accompanied) { mAccompanied = accompanied; }

    // Reads only the six friend keys; the character fields stay.
    void updateInfo(json11::Json json);
    // "%03d.%03d.%03d" of the other player's user ID.
    std::string getUserIDString() const;

protected:
    FriendData() = default;

private:
    void readFriendFields(const json11::Json& json);

    int32_t mUserID = 0;
    std::string mUserName;
    int32_t mUserRank = 0;
    int32_t mLastPlayTimestamp = 0;
    bool mAccepted = false;
    bool mAccompanied = false;
};
