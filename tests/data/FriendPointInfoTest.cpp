/*
 * Checks that an update of FriendPointInfo overwrites its three numbers and raises the show flag,
 * and that initData lowers this flag without touching the numbers.
 */
#include "data/FriendPointInfo.h"

#include <gtest/gtest.h>

#include <string>

namespace {

json11::Json parse(const std::string& text) {
    std::string error;
    return json11::Json::parse(text, error);
}

// A missing value reads as 0 and does not keep the one before: the second case drops from 50
// points to 0. Even an answer without the block raises the flag.
TEST(FriendPointInfoTest, EachBlockSetsTheValuesAndRaisesTheFlag) {
    FriendPointInfo& info = FriendPointInfo::getInstance();
    // Both tests share the singleton, and the other one ends with the flag lowered.
    EXPECT_FALSE(info.getShowFlag());
    const struct {
        const char* response;
        int32_t friends;
        int32_t guests;
        int32_t points;
    } cases[] = {
        {R"({"result": {"friend_point_info": {"friend_user": 2, "guest_user": 3, "get_point": 50}}})", 2, 3, 50},
        {R"({"result": {"friend_point_info": {"friend_user": 1, "guest_user": 4}}})", 1, 4, 0},
        {"{}", 0, 0, 0},
    };
    for (const auto& c : cases) {
        // Lowered before each update, or a flag left from the case before would hide a missing
        // raise.
        info.setShowFlag(false);
        info.updateData(parse(c.response));
        EXPECT_TRUE(info.getShowFlag()) << c.response;
        EXPECT_EQ(info.getFriendUser(), c.friends) << c.response;
        EXPECT_EQ(info.getGuestUser(), c.guests) << c.response;
        EXPECT_EQ(info.getFriendPoint(), c.points) << c.response;
    }
}

TEST(FriendPointInfoTest, InitClearsOnlyTheFlag) {
    FriendPointInfo& info = FriendPointInfo::getInstance();
    info.updateData(parse(R"({"result": {"friend_point_info": {"friend_user": 2, "guest_user": 3, "get_point": 50}}})"));
    info.initData();
    EXPECT_FALSE(info.getShowFlag());
    EXPECT_EQ(info.getFriendUser(), 2);
    EXPECT_EQ(info.getFriendPoint(), 50);
}

}  // namespace
