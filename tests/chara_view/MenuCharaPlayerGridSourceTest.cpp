/*
 * Checks what the chara grid is told about the player's data through MenuCharaPlayerGridSource.
 * The fixture writes a two-row master table, adds box, friend and guest records to UserData, loads
 * their chara data and then sets two teams. The tests build a source without a scene and read
 * single records by index and owner, then the teams, whose members are given as indices into the
 * same box. The order of insertion in SetUp therefore fixes the numbers expected below.
 */
#include "data/CharaData.h"
#include "data/FriendData.h"
#include "data/GuestData.h"
#include "data/UserData.h"
#include "menu/chara_view/MenuCharaPlayerGridSource.h"
#include "support/PlayerDataTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Owner = CharaOwnerType;

class MenuCharaPlayerGridSourceTest : public PlayerDataTest {
protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        // With maxLv 1 and equal minimum and maximum values, HP and ST do not depend on how growth
        // by level is worked out.
        writeMaster("chara_data.tsv",
                    "charaID\telement\ttribe\trarity\tcost\tcursorCount\tmaxLv\tminHP\tmaxHP\t"
                    "minST\tmaxST\n"
                    "7\t4\t6\t5\t12\t3\t1\t1200\t1200\t340\t340\n"
                    "8\t1\t2\t3\t4\t1\t1\t500\t500\t90\t90\n");
        UserData& user = UserData::getInstance();
        // Gives unique IDs 11, 12 and 13 at box indices 0, 1 and 2. Only the middle one is chara 7
        // and protected, so a record read from the wrong index shows up in its chara ID, stats and
        // lock.
        for (int i = 0; i < 3; ++i) {
            user.addChara(CharaData::create(json11::Json::object{{"id", 11 + i},
                                                                 {"chara_id", i == 1 ? 7 : 8},
                                                                 {"chara_lv", 1},
                                                                 {"is_protect", i == 1}}),
                          Owner::Player);
        }
        user.addChara(FriendData::create(json11::Json::object{{"id", 90},
                                                              {"chara_id", 7},
                                                              {"chara_lv", 1},
                                                              {"user_rank", 88},
                                                              {"last_update_date", 1480000000},
                                                              {"accepted", true},
                                                              {"accompanied", true}}),
                      Owner::Friend);
        user.addChara(GuestData::create(json11::Json::object{{"id", 91}, {"chara_id", 8}}),
                      Owner::Guest);
        user.loadCharaData();
        // Team 0: the leader in cell 4, a member in cell 0 and the helper's cell 8; team 1
        // (selected): one member.
        user.updateTeamList(json11::Json::object{
            {"result",
             json11::Json::object{
                 {"team_info",
                  json11::Json::object{
                      {"using_team", 1},
                      {"data",
                       json11::Json::array{
                           json11::Json::object{
                               {"team_id", 0},
                               {"id", json11::Json::array{12, -1, -1, -1, 11, -1, -1, -1, -1}},
                               {"leader_pos", 4},
                               {"friend_pos", 8}},
                           json11::Json::object{
                               {"team_id", 1},
                               {"id", json11::Json::array{-1, -1, 13, -1, -1, -1, -1, -1, -1}},
                               {"leader_pos", 2},
                               {"friend_pos", 0}},
                       }}}}}}});
    }
};

TEST_F(MenuCharaPlayerGridSourceTest, RecordsCarryTheFieldsTheGridSortsBy) {
    const MenuCharaPlayerGridSource source(nullptr);
    ASSERT_EQ(source.getCharaCount(Owner::Player), 3);
    const MenuCharaGridRecord box = source.getRecord(1, Owner::Player);
    EXPECT_EQ(box.charaID, 7);
    EXPECT_EQ(box.uniqueID, 12);
    EXPECT_EQ(box.level, 1);
    // From here to st the values are those of the table's row for chara 7, as the JSON in SetUp
    // holds none of them.
    EXPECT_EQ(box.element, 4);
    EXPECT_EQ(box.tribe, 6);
    EXPECT_EQ(box.rarity, 5);
    EXPECT_EQ(box.cost, 12);
    EXPECT_EQ(box.cursorCount, 3);
    EXPECT_EQ(box.hp, 1200);
    EXPECT_EQ(box.st, 340);
    EXPECT_TRUE(box.locked);
    EXPECT_EQ(box.jsonUserRank, 0) << "the player's own records carry no rank";

    const MenuCharaGridRecord friendRecord = source.getRecord(0, Owner::Friend);
    EXPECT_EQ(friendRecord.userRank, 88);
    EXPECT_EQ(friendRecord.jsonUserRank, 88);
    EXPECT_EQ(friendRecord.jsonCharaID, 7);
    EXPECT_EQ(friendRecord.lastPlay, 1480000000);
    EXPECT_TRUE(friendRecord.accepted);
    EXPECT_TRUE(friendRecord.accompanied);
    EXPECT_EQ(source.getRecord(0, Owner::Guest).jsonCharaID, 8);
}

TEST_F(MenuCharaPlayerGridSourceTest, TeamsNameTheIndicesOfTheirLeaderAndMemberCells) {
    const MenuCharaPlayerGridSource source(nullptr);
    EXPECT_EQ(source.getTeamIDs(), (std::vector<int32_t>{0, 1}));
    // Indices come in cell order, not leader first: cell 0 holds ID 12 at index 1, and cell 4
    // holds the leader, ID 11, at index 0. The helper's cell 8 adds nothing.
    EXPECT_EQ(source.getTeamMembers(0), (std::vector<int32_t>{1, 0}));
    // Team 1 is using_team; its one member, ID 13, has index 2.
    EXPECT_EQ(source.getSelectedTeamMembers(), std::vector<int32_t>{2});
    // A team ID that is not in the list gives an empty result, not a failure.
    EXPECT_TRUE(source.getTeamMembers(5).empty());
    EXPECT_EQ(source.getNow(), kNow);
    EXPECT_TRUE(source.getGuestNum().empty()) << "no scene, no selections";
    EXPECT_TRUE(source.getCharaMultipleSelectData().empty());
}

}  // namespace
