/*
 * Builds friend records from JSON or a bare chara ID and writes them back out. CharaData handles
 * the character part, and readFriendFields adds the friend's own keys for both init and
 * updateInfo.
 */
#include "data/FriendData.h"

#include "data/UserIDText.h"

FriendData* FriendData::create(json11::Json json) {
    FriendData* friendData = new FriendData();
    return engine::finishCreate(friendData, friendData->init(json));
}

FriendData* FriendData::create(int charaID) {
    FriendData* friendData = new FriendData();
    return engine::finishCreate(friendData, friendData->init(charaID));
}

// The friend fields of a new record stay at 0, false and empty.
bool FriendData::init(int charaID) {
    return CharaData::init(charaID);
}

bool FriendData::init(json11::Json json) {
    if (!CharaData::init(json))
        return false;
    readFriendFields(json);
    return true;
}

void FriendData::updateInfo(json11::Json json) {
    readFriendFields(json);
}

// A missing key resets its field to 0, false or empty instead of keeping the old value, so
// updateInfo needs an object with all six keys.
void FriendData::readFriendFields(const json11::Json& json) {
    mUserID = json["user_id"].int_value();
    mUserRank = json["user_rank"].int_value();
    mUserName = json["user_name"].string_value();
    mLastPlayTimestamp = json["last_update_date"].int_value();
    mAccepted = json["accepted"].bool_value();
    mAccompanied = json["accompanied"].bool_value();
}

// The friend keys must match those in readFriendFields, or a stored value is lost when it is read
// back.
json11::Json FriendData::getJsonData() const {
    return json11::Json::object{
        {"id", getUniqueID()},
        {"chara_id", getCharaID()},
        {"chara_lv", getLv()},
        {"s_skill_lv", getStockSkillLv()},
        {"user_id", mUserID},
        {"user_rank", mUserRank},
        {"last_update_date", mLastPlayTimestamp},
        {"user_name", mUserName},
        {"accepted", mAccepted},
        {"is_protect", getLockFlag()},
        {"accompanied", mAccompanied},
    };
}

std::string FriendData::getUserIDString() const {
    return UserIDText::format(mUserID);
}
