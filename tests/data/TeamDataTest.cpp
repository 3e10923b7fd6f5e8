/*
 * Checks how teams of nine cells are built from JSON, edited, saved and loaded back, and the
 * position arithmetic underneath. Cells point at records in the player's box, so the box has to be
 * filled before a team is made; the fixture does this in SetUp. Tests of a single team create it
 * directly from JSON. Tests of the team list pass a block to UserData, which merges it into its
 * list and stores the result, and then compare the stored text.
 */
#include "data/TeamData.h"

#include "data/CharaData.h"
#include "data/UserData.h"
#include "support/PlayerDataTest.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using Type = TeamData::Type;

TEST(CellPositionTest, IndexRunsRowByRow) {
    // The index is 3 * y + x: index 7 is 3 * 2 + 1, so x is 1 and y is 2.
    const struct {
        int index, x, y;
    } cases[] = {{0, 0, 0}, {2, 2, 0}, {3, 0, 1}, {7, 1, 2}, {8, 2, 2}};
    for (const auto& c : cases) {
        const CellPosition cell(c.index);
        EXPECT_EQ(cell.x, c.x) << c.index;
        EXPECT_EQ(cell.y, c.y) << c.index;
        EXPECT_EQ(cell.getIndex(), c.index);
        EXPECT_EQ(CellPosition::getIndex(c.x, c.y), c.index);
        EXPECT_EQ(CellPosition(c.x, c.y), cell);
    }
    EXPECT_NE(CellPosition(1, 2), CellPosition(2, 1));
    // A sum can leave the board, so it has to be checked before it is used as a cell.
    EXPECT_EQ(CellPosition(2, 2) + CellPosition(1, -3), CellPosition(3, -1));  // not bounded
    EXPECT_EQ(CellPosition(), CellPosition(0, 0));
}

TEST(TeamPositionTest, FindsTheIDOrFallsBackByRemainder) {
    const std::vector<int32_t> teams{1, 2, 5};
    // An ID in the list answers with its place: 5 is at place 2. Others use the remainder by the
    // list's size: 7 is not listed, and 7 mod 3 gives place 1. For -1 the result is 2, where the %
    // of C++ would give -1, which is no place in the list.
    const struct {
        int32_t teamID, position;
    } cases[] = {{1, 0}, {5, 2}, {0, 0}, {7, 1}, {-1, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(UserData::teamPosition(teams, c.teamID), c.position) << c.teamID;
    // An empty list has no place to offer and no size to divide by, so the answer is -1.
    EXPECT_EQ(UserData::teamPosition({}, 0), -1);
}

TEST(TeamPositionTest, StepsGoRoundTheRingByPlace) {
    const std::vector<int32_t> teams{1, 2, 5};
    // Steps count places and not IDs, and wrap at the end: team 5 is at place 2, one step makes 3,
    // which wraps to place 0 and team 1. The unlisted ID 7 first falls back to place 1, and one
    // step from there reaches team 5.
    const struct {
        int32_t teamID, steps, after;
    } cases[] = {{1, 1, 2}, {2, 1, 5}, {5, 1, 1}, {1, 2, 5}, {5, 0, 5}, {7, 1, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(UserData::teamIDAfter(teams, c.teamID, c.steps), c.after)
            << c.teamID << " + " << c.steps;
}

class TeamDataTest : public PlayerDataTest {
protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        // A box of unique IDs 5, 9, 11 and 12.
        user.updatePlayerCharaList(parse(
            R"({"result": {"chara_info": {"data": [{"id": 5, "chara_id": 1}, {"id": 9, "chara_id": 2},
                {"id": 11, "chara_id": 3}, {"id": 12, "chara_id": 4}]}}})"));
    }

    static TeamData* team(const std::string& json) { return TeamData::create(parse(json)); }
    // Lists the roles in index order, row by row, so a whole team can be compared at once.
    static std::vector<Type> types(const TeamData* team) {
        std::vector<Type> result;
        for (int index = 0; index < TeamData::kCellCount; ++index)
            result.push_back(team->getType(CellPosition(index)));
        return result;
    }
    // Takes a place in the box, not a unique ID: places 0 to 3 hold the unique IDs 5, 9, 11 and
    // 12. The JSON of a team names its members by unique ID.
    CharaData* box(int position) const { return user.getChara(position, CharaOwnerType::Player); }
    // Stores the merged list as well, so a test can read "team_info" straight afterwards without a
    // save.
    void receiveTeams(const std::string& teamInfo) {
        user.updateTeamList(parse("{\"result\": {\"team_info\": " + teamInfo + "}}"));
    }
    // By default cell 0 leads and cell 8 is the friend's. The ID list should then have -1 in cell
    // 8, because a member there would go before the friend position. The name is put in without
    // escaping.
    static std::string teamJson(int teamID, const std::string& name, const std::string& ids,
                                int leader = 0, int friendCell = 8) {
        return "{\"team_id\": " + std::to_string(teamID) + ", \"team_name\": \"" + name +
               "\", \"id\": [" + ids + "], \"leader_pos\": " + std::to_string(leader) +
               ", \"friend_pos\": " + std::to_string(friendCell) + "}";
    }

    // The same shared instance whose box is searched when a team is made, so filling it in SetUp
    // is enough for team() as well.
    UserData& user = UserData::getInstance();
};

TEST_F(TeamDataTest, CellsTakeTheirRolesFromTheIDsAndPositions) {
    // Cell 4 holds ID 9 and is named by leader_pos, so it leads; cell 0 holds ID 5 and is a plain
    // member; cell 2 holds -1 and is named by friend_pos, so it is the friend's.
    TeamData* t = team(R"({"team_id": 1, "team_name": "A", "id": [5, -1, -1, -1, 9, -1, -1, -1, -1],
        "leader_pos": 4, "friend_pos": 2})");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getIndex(), 1);
    EXPECT_EQ(t->getTeamName(), "A");
    EXPECT_FALSE(t->getChangeFlag());
    EXPECT_EQ(types(t), (std::vector<Type>{Type::Member, Type::Empty, Type::Friend, Type::Empty,
                                           Type::Leader, Type::Empty, Type::Empty, Type::Empty,
                                           Type::Empty}));
    EXPECT_EQ(t->getChara(0), box(0));  // the box's own record
    EXPECT_EQ(t->getLeaderChara(), box(1));
    EXPECT_EQ(t->getLeaderPos(), CellPosition(1, 1));
    EXPECT_EQ(t->getFriendPos(), CellPosition(2, 0));
    // A friend cell and an empty cell hold a placeholder with character ID 0 and not null, so
    // their getters can be called without a check.
    EXPECT_EQ(t->getFriendChara()->getCharaID(), 0);
    EXPECT_EQ(t->getChara(CellPosition(2, 2))->getCharaID(), 0);
    // The friend cell is written as -1, so only friend_pos tells it from an empty one. The keys
    // come out in alphabetical order because json11 keeps objects in a std::map.
    EXPECT_EQ(t->getJsonData().dump(),
              R"({"friend_pos": 2, "id": [5, -1, -1, -1, 9, -1, -1, -1, -1], "leader_pos": 4, )"
              R"("team_id": 1, "team_name": "A"})");
}

// The ID is looked at first: leader_pos counts only on a cell with a member, friend_pos only on a
// cell with -1. A missing position reads as 0 and is then treated like a written 0.
TEST_F(TeamDataTest, PositionsCountOnlyWhereTheIDAllowsThem) {
    const struct {
        const char* name;
        const char* json;
        std::vector<Type> types;
        // The positions expected in the JSON form, which are worked out from the roles and not
        // copied from the input. In the second case leader_pos 1 goes in, no cell becomes leader,
        // and the fallback 0 comes out.
        int leaderPos, friendPos;
    } cases[] = {
        {"FriendPosOnAMember",
         R"({"id": [5, -1, -1, -1, 9, -1, -1, -1, -1], "leader_pos": 4, "friend_pos": 0})",
         {Type::Member, Type::Empty, Type::Empty, Type::Empty, Type::Leader, Type::Empty,
          Type::Empty, Type::Empty, Type::Empty},
         4, 0},
        {"LeaderPosOnAnEmptyCell",
         R"({"id": [5, -1, -1, -1, 9, -1, -1, -1, -1], "leader_pos": 1, "friend_pos": 1})",
         {Type::Member, Type::Friend, Type::Empty, Type::Empty, Type::Member, Type::Empty,
          Type::Empty, Type::Empty, Type::Empty},
         0, 1},
        {"MissingPositionsMakeCellZeroTheLeader",
         R"({"id": [5, -1, -1, -1, 9, -1, -1, -1, -1]})",
         {Type::Leader, Type::Empty, Type::Empty, Type::Empty, Type::Member, Type::Empty,
          Type::Empty, Type::Empty, Type::Empty},
         0, 0},
    };
    for (const auto& c : cases) {
        TeamData* t = team(c.json);
        EXPECT_EQ(types(t), c.types) << c.name;
        EXPECT_EQ(t->getJsonData()["leader_pos"].int_value(), c.leaderPos) << c.name;
        EXPECT_EQ(t->getJsonData()["friend_pos"].int_value(), c.friendPos) << c.name;
    }
}

// Without a friend cell the team has no friend: cell (0, 0), where the friend position falls
// back to, is not taken for one.
TEST_F(TeamDataTest, ATeamWithoutAFriendCellHasNoFriendChara) {
    const struct {
        const char* name;
        const char* json;
    } cases[] = {
        {"FriendPosOnTheLeader",
         R"({"id": [5, -1, -1, -1, 9, -1, -1, -1, -1], "leader_pos": 0, "friend_pos": 0})"},
        {"FriendPosOnAMember",
         R"({"id": [5, -1, -1, -1, 9, -1, -1, -1, -1], "leader_pos": 4, "friend_pos": 0})"},
        {"NoFriendPos", R"({"id": [5, 9, 11, 12, -1, -1, -1, -1, -1], "leader_pos": 0})"},
    };
    for (const auto& c : cases) {
        TeamData* t = team(c.json);
        EXPECT_EQ(t->getFriendChara(), nullptr) << c.name;
        // The position alone cannot tell a missing friend from a friend in cell 0; the null record
        // above can.
        EXPECT_EQ(t->getFriendPos(), CellPosition(0, 0)) << c.name;
        EXPECT_EQ(t->getJsonData()["friend_pos"].int_value(), 0) << c.name;
    }
    // A friend cell answers with its record, the placeholder until a helper is written into it.
    TeamData* t = team(R"({"id": [5, -1, -1, -1, -1, -1, -1, -1, -1], "friend_pos": 8})");
    ASSERT_NE(t->getFriendChara(), nullptr);
    EXPECT_EQ(t->getFriendChara(), t->getChara(8));
}

TEST_F(TeamDataTest, LeaderIsFoundColumnByColumn) {
    // With only -1 in the list no cell starts as leader, so the roles set below decide the result.
    TeamData* t = team(R"({"id": [-1, -1, -1, -1, -1, -1, -1, -1, -1], "friend_pos": 8})");
    t->setType(CellPosition(2, 0), Type::Leader);  // index 2
    t->setType(CellPosition(0, 1), Type::Leader);  // index 3, but in the first column
    // The search finishes column 0 before it moves on, so (0, 1) comes before (2, 0) even though
    // its index is higher.
    EXPECT_EQ(t->getLeaderPos(), CellPosition(0, 1));
    t->setType(CellPosition(1, 0), Type::Friend);  // index 1, before the friend cell 8
    EXPECT_EQ(t->getFriendPos(), CellPosition(1, 0));
    // The cell at x 0, y 1 has index 3 * 1 + 0. It holds no member, so the written position
    // follows the role alone.
    EXPECT_EQ(t->getJsonData()["leader_pos"].int_value(), 3);
}

TEST_F(TeamDataTest, SwappedRecordsLeaveTheRolesWithTheCells) {
    TeamData* t = team(R"({"id": [5, 9, -1, -1, -1, -1, -1, -1, -1], "leader_pos": 0})");
    // Only the two records change places. Cell 0 keeps the leader role, so the member who was in
    // cell 1 now leads.
    t->swapChara(CellPosition(0, 0), CellPosition(1, 0));
    EXPECT_EQ(t->getType(CellPosition(0, 0)), Type::Leader);
    EXPECT_EQ(t->getLeaderChara(), box(1));
    EXPECT_EQ(t->getChara(1), box(0));
    t->setChara(CellPosition(2, 0), box(2));
    EXPECT_EQ(t->getType(CellPosition(2, 0)), Type::Empty);
    // The record just put into cell 2 is missing here because its role is still Empty, and an
    // empty cell is written as -1. Adding a member therefore takes both setChara and setType.
    EXPECT_EQ(t->getJsonData()["id"], parse("[9, 5, -1, -1, -1, -1, -1, -1, -1]"));
}

TEST_F(TeamDataTest, TeamsThatDoNotFitTheBoxGetEmptyCells) {
    const struct {
        const char* name;
        const char* json;
        const char* ids;
    } cases[] = {
        // The member the box lacks is kept for the JSON form, though its cell shows empty.
        {"UniqueIDNotInTheBox", R"({"id": [5, 77, 9, -1, -1, -1, -1, -1, -1], "leader_pos": 1})",
         "[5, 77, 9, -1, -1, -1, -1, -1, -1]"},
        {"ShortList", R"({"id": [5, 9], "leader_pos": 0})", "[5, 9, -1, -1, -1, -1, -1, -1, -1]"},
        {"NoList", R"({"leader_pos": 0, "friend_pos": 3})", "[-1, -1, -1, -1, -1, -1, -1, -1, -1]"},
        {"LongList", R"({"id": [5, -1, -1, -1, -1, -1, -1, -1, -1, 9], "leader_pos": 0})",
         "[5, -1, -1, -1, -1, -1, -1, -1, -1]"},
    };
    for (const auto& c : cases) {
        TeamData* t = team(c.json);
        EXPECT_EQ(t->getJsonData()["id"], parse(c.ids)) << c.name;
        // Whatever the list's length, nine cells must exist with a record each: short lists are
        // filled up with -1 and a tenth ID is dropped.
        for (int index = 0; index < TeamData::kCellCount; ++index) {
            ASSERT_NE(t->getChara(index), nullptr) << c.name << " cell " << index;
            if (t->getType(CellPosition(index)) == Type::Empty) {
                EXPECT_EQ(t->getChara(index)->getCharaID(), 0) << c.name << " cell " << index;
            }
        }
    }
    // The cell of the missing leader is no leader: the first cell answers.
    EXPECT_EQ(team(cases[0].json)->getType(CellPosition(1)), Type::Empty);
    EXPECT_EQ(team(cases[0].json)->getLeaderPos(), CellPosition(0, 0));
}

// A member the box does not hold (yet) shows as an empty cell, but a save keeps it in the team
// with its leader place, so it is back once the box holds it again.
TEST_F(TeamDataTest, MemberTheBoxLacksSurvivesASave) {
    // Unique ID 77 is not in the box and sits in cell 1, which leader_pos names.
    receiveTeams("{\"using_team\": 0, \"data\": [" +
                 teamJson(0, "A", "5, 77, -1, -1, -1, -1, -1, -1, -1", 1, 8) + "]}");
    EXPECT_EQ(user.getTeam(0)->getType(CellPosition(1)), Type::Empty);
    EXPECT_EQ(user.getTeam(0)->getChara(1)->getCharaID(), 0);
    user.saveTeamList();
    const json11::Json saved = parse(stored("team_info"))["data"][0];
    EXPECT_EQ(saved["id"], parse("[5, 77, -1, -1, -1, -1, -1, -1, -1]"));
    EXPECT_EQ(saved["leader_pos"], json11::Json(1));

    user.updatePlayerCharaList(
        parse(R"({"result": {"chara_info": {"data": [{"id": 77, "chara_id": 7}]}}})"));
    // Builds the teams anew from the stored text and matches the IDs against the box as it is now,
    // so it has to follow the box update.
    user.loadTeamList();
    TeamData* team = user.getTeam(0);
    ASSERT_NE(team, nullptr);
    EXPECT_EQ(team->getType(CellPosition(1)), Type::Leader);
    EXPECT_EQ(team->getLeaderChara()->getUniqueID(), 77);
}

// Editing the cell of a kept member replaces it: the player's choice is what is saved.
TEST_F(TeamDataTest, EditingTheCellOfAKeptMemberDropsIt) {
    const std::string json = teamJson(0, "A", "5, 77, -1, -1, -1, -1, -1, -1, -1", 1, 8);
    const struct {
        const char* name;
        std::function<void(TeamData*)> edit;
        const char* ids;
        // Unedited, this team would write leader_pos 1, the place of the kept leader. In the first
        // three cases nobody leads after the edit, so the fallback 0 is written. In the last one
        // cell 0 has taken the role, while 77 stays in the list because its own cell was not
        // touched.
        int leader;
    } cases[] = {
        {"SetChara",
         [this](TeamData* t) {
             // Both calls are needed: setChara leaves the role at Empty, and the new ID 11 would
             // then be written as -1.
             t->setChara(CellPosition(1), box(2));
             t->setType(CellPosition(1), Type::Member);
         },
         "[5, 11, -1, -1, -1, -1, -1, -1, -1]", 0},
        {"SetType", [](TeamData* t) { t->setType(CellPosition(1), Type::Empty); },
         "[5, -1, -1, -1, -1, -1, -1, -1, -1]", 0},
        {"Swap", [](TeamData* t) { t->swapChara(CellPosition(1), CellPosition(2)); },
         "[5, -1, -1, -1, -1, -1, -1, -1, -1]", 0},
        {"NewLeaderElsewhere", [](TeamData* t) { t->setType(CellPosition(0), Type::Leader); },
         "[5, 77, -1, -1, -1, -1, -1, -1, -1]", 0},
    };
    // Setting Empty on cell 1 counts as an edit although the cell already shows as empty. A swap
    // drops the kept ID too and does not carry it over to cell 2.
    for (const auto& c : cases) {
        TeamData* t = team(json);
        c.edit(t);
        EXPECT_EQ(t->getJsonData()["id"], parse(c.ids)) << c.name;
        EXPECT_EQ(t->getJsonData()["leader_pos"], json11::Json(c.leader)) << c.name;
    }
}

TEST_F(TeamDataTest, BlockReplacesOnlyTheTeamsItNames) {
    const std::string ids = "5, -1, -1, -1, -1, -1, -1, -1, -1";
    receiveTeams("{\"using_team\": 0, \"data\": [" + teamJson(0, "A", ids) + ", " +
                 teamJson(1, "B", ids) + ", " + teamJson(2, "C", ids) + ", " +
                 teamJson(3, "D", ids) + "]}");
    // The old pointers show afterwards which teams were made anew: team 0 must be the same object,
    // team 2 another one.
    TeamData* team0 = user.getTeam(0);
    TeamData* team2 = user.getTeam(2);
    user.setSelectedBattleTeamIndex(1);
    // Names only team 2 but also brings a new using_team. The selected team follows it to 3, while
    // the battle team chosen just before stays at 1.
    receiveTeams("{\"using_team\": 3, \"data\": [" +
                 teamJson(2, "C2", "9, 11, -1, -1, -1, -1, -1, -1, -1", 1) + "]}");
    EXPECT_EQ(user.getTeamCount(), 4);
    EXPECT_EQ(user.getTeam(0), team0);
    EXPECT_NE(user.getTeam(2), team2);
    EXPECT_EQ(user.getTeam(2)->getTeamName(), "C2");
    EXPECT_EQ(user.getSelectedTeam(), user.getTeam(3));
    EXPECT_EQ(user.getSelectedBattleTeam(), user.getTeam(1));
    // The stored text holds the whole merged list and not just the team received, so teams 0, 1
    // and 3 must still be in it.
    EXPECT_EQ(stored("team_info"),
              R"({"data": [)"
              R"({"friend_pos": 8, "id": [5, -1, -1, -1, -1, -1, -1, -1, -1], "leader_pos": 0, "team_id": 0, "team_name": "A"}, )"
              R"({"friend_pos": 8, "id": [5, -1, -1, -1, -1, -1, -1, -1, -1], "leader_pos": 0, "team_id": 1, "team_name": "B"}, )"
              R"({"friend_pos": 8, "id": [9, 11, -1, -1, -1, -1, -1, -1, -1], "leader_pos": 1, "team_id": 2, "team_name": "C2"}, )"
              R"({"friend_pos": 8, "id": [5, -1, -1, -1, -1, -1, -1, -1, -1], "leader_pos": 0, "team_id": 3, "team_name": "D"}], )"
              R"("using_team": 3})");
}

TEST_F(TeamDataTest, NameChangeMakesANewTeamWithTheSameCells) {
    receiveTeams("{\"using_team\": 0, \"data\": [" +
                 teamJson(0, "A", "5, 9, -1, -1, -1, -1, -1, -1, -1", 1, 2) + "]}");
    TeamData* old = user.getTeam(0);
    // Set so that the check below can tell a fresh team, whose flag is false, from the old one.
    old->setChangeFlag(true);
    // Starting from the team's own JSON form carries the IDs and positions along, so only the name
    // differs.
    json11::Json::object renamed = old->getJsonData().object_items();
    renamed["team_name"] = "新しい名前";
    // This call takes "data" at the top level, without the "result" and "team_info" around it that
    // receiveTeams adds.
    user.updateTeamDataAtChangeName(json11::Json::object{{"data", json11::Json::array{renamed}}});
    TeamData* now = user.getTeam(0);
    EXPECT_NE(now, old);
    EXPECT_EQ(now->getTeamName(), "新しい名前");
    EXPECT_FALSE(now->getChangeFlag());
    EXPECT_EQ(now->getLeaderChara(), box(1));
    EXPECT_EQ(now->getJsonData()["id"], old->getJsonData()["id"]);
    EXPECT_EQ(parse(stored("team_info"))["data"][0]["team_name"].string_value(), "新しい名前");
}

TEST_F(TeamDataTest, SavedTeamsLoadBackAgainstTheBox) {
    receiveTeams("{\"using_team\": 1, \"data\": [" +
                 teamJson(0, "A", "5, 9, -1, -1, -1, -1, -1, -1, -1", 1, 2) + ", " +
                 teamJson(1, "B", "12, -1, -1, -1, -1, -1, -1, -1, -1") + "]}");
    const std::string text = stored("team_info");
    restart();
    user.initCharaList(CharaOwnerType::Player);
    user.initTeamList();
    // Differs from the stored using_team of 1, so finding team 1 selected later proves that
    // loading set it.
    user.setSelectedTeamIndex(0);
    // The box goes before the teams, because loading the teams looks their members up in it.
    user.loadPlayerCharaList();
    user.loadTeamList();
    ASSERT_EQ(user.getTeamCount(), 2);
    EXPECT_EQ(user.getSelectedTeam(), user.getTeam(1));
    EXPECT_EQ(user.getTeam(0)->getLeaderChara(), box(1));
    EXPECT_EQ(user.getTeam(1)->getChara(0), box(3));
    user.saveTeamList();
    // Loading and saving again must give the same text, so nothing is lost or reordered on the
    // way.
    EXPECT_EQ(stored("team_info"), text);
}

TEST_F(TeamDataTest, EmptyOrUnreadableStoredTeamsLoadNoTeams) {
    // One text is empty, the other is JSON cut off in the middle; both must end in an empty list.
    for (const char* text : {"", "{\"using_team\": 1, \"data\": ["}) {
        // A leftover selection of 3 would point at a team that no longer exists, so a failed load
        // has to put it back to 0.
        user.setSelectedTeamIndex(3);
        store("team_info", text);
        user.loadTeamList();
        EXPECT_EQ(user.getTeamCount(), 0) << text;
        EXPECT_EQ(user.getSelectedTeam(), nullptr) << text;
        EXPECT_EQ(user.getSelectedTeamIndex(), 0) << text;
    }
}

TEST_F(TeamDataTest, SaveWalksTeamIDsInOrderAcrossAGap) {
    const std::string ids = "5, -1, -1, -1, -1, -1, -1, -1, -1";
    // Team 4 is sent before team 0, so the order in the saved list can only come from the IDs.
    receiveTeams("{\"using_team\": 0, \"data\": [" + teamJson(4, "E", ids) + ", " +
                 teamJson(0, "A", ids) + "]}");
    // An ID in the gap gives null, and the save has to step over it: stopping at the first missing
    // ID would lose team 4.
    EXPECT_EQ(user.getTeam(1), nullptr);
    const json11::Json saved = parse(stored("team_info"));
    ASSERT_EQ(saved["data"].array_items().size(), 2u);
    EXPECT_EQ(saved["data"][0]["team_id"].int_value(), 0);
    EXPECT_EQ(saved["data"][1]["team_id"].int_value(), 4);
}

}  // namespace
