/*
 * Checks two friend rules on plain values: which notice a server result code leads to, with its
 * title, text and whether the entry is dropped, and which typed texts count as a user ID to search
 * for.
 */
#include <gtest/gtest.h>

#include "menu/social/FriendRules.h"

namespace {

TEST(FriendRulesTest, FriendResultCodesHaveTheirNoticesAndOthersNone) {
    struct Case {
        int code;
        const char* title;
        const char* text;
        // True for 28 and 35 alone, the two codes whose notice also has a title.
        bool drops;
    };
    const Case cases[] = {
        {28, "menu/friend/friend_accept/not_friend_already/head",
         "menu/friend/friend_accept/not_friend_already/body", true},
        {35, "menu/friend/friend_accept/not_friend_already/head",
         "menu/friend/friend_accept/not_friend_already/body", true},
        {29, "", "menu/friend/friend_accept/already_friend", false},
        {37, "", "menu/friend/friend_accept/request_already_received", false},
        {38, "", "menu/friend/friend_search/send_request", false},
        {39, "", "menu/friend/friend_accept/receiver_count_limit", false},
        {40, "", "menu/friend/friend_accept/count_limit", false},
    };
    for (const Case& c : cases) {
        const auto notice = FriendRules::noticeOf(c.code);
        // Guards the reads below, which need a notice to be present.
        ASSERT_TRUE(notice.has_value()) << c.code;
        EXPECT_EQ(notice->titleKey, c.title) << c.code;
        EXPECT_EQ(notice->textKey, c.text) << c.code;
        EXPECT_EQ(notice->dropsEntry, c.drops) << c.code;
    }
    // 27, 30, 36 and 41 border on listed codes, so a rule written as a range would fail here.
    for (int code : {1, 5, 27, 30, 36, 41, 10000})
        EXPECT_FALSE(FriendRules::noticeOf(code).has_value()) << code;
}

TEST(FriendRulesTest, OnlyNineDigitIDsAreSearched) {
    struct Case {
        const char* text;
        std::optional<int> id;
    };
    // Nine leading digits are enough, so "123456789x" gives 123456789, while a minus sign before
    // nine digits is refused.
    const Case cases[] = {
        {"100000000", 100000000}, {"999999999", 999999999}, {"123456789x", 123456789},
        {"99999999", std::nullopt}, {"", std::nullopt},     {"abc", std::nullopt},
        {"-123456789", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FriendRules::searchedUserID(c.text), c.id) << c.text;
}

}  // namespace
