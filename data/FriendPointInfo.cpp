/*
 * Keeps the latest friend point report; the show flag rises even when the response holds no such
 * block.
 */
#include "data/FriendPointInfo.h"

void FriendPointInfo::initData() {
    mShowFlag = false;
}

void FriendPointInfo::updateData(json11::Json response) {
    mShowFlag = true;
    const json11::Json& block = response["result"]["friend_point_info"];
    mFriendUser = block["friend_user"].int_value();
    mGuestUser = block["guest_user"].int_value();
    mFriendPoint = block["get_point"].int_value();
}
