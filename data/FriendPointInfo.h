#pragma once

#include "framework/Singleton.h"
#include "json/Json.h"

#include <cstdint>

// The last "friend_point_info" report: how many friends and guests took the player's character
// along as their helper and the friend points that brought, with a flag that asks the home
// screen to show the report once. Not stored. Main thread only.
class FriendPointInfo final : public vlt::Singleton<FriendPointInfo> {
public:
    virtual int32_t getFriendUser() const { return mFriendUser; }
    virtual int32_t getGuestUser() const { return mGuestUser; }
    virtual int32_t getFriendPoint() const { return mFriendPoint; }
    virtual bool getShowFlag() const { return mShowFlag; }
    virtual void setShowFlag(bool showFlag) { mShowFlag = showFlag; }

    // Clears the show flag; the values stay.
    void initData();
    // Raises the show flag and reads "friend_user", "guest_user" and "get_point" of
    // response["result"]["friend_point_info"], each 0 when missing.
    void updateData(json11::Json response);

private:
    int32_t mFriendUser = 0;
    int32_t mGuestUser = 0;
    int32_t mFriendPoint = 0;
    bool mShowFlag = false;
};
