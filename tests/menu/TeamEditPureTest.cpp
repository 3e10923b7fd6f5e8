/*
 * Checks the calculations behind the team editor without a running menu: dot and cell positions,
 * the body that sends changed teams, the write-back after a rename, and the sums of a team's HP,
 * cost and ST. Each test builds its own teams, records or points, passes them to static functions
 * and compares the results, so no fixture is needed.
 */
#include <gtest/gtest.h>

#include "data/CharaData.h"
#include "data/TeamData.h"
#include "menu/team/MenuTeamChangeSender.h"
#include "menu/team/MenuTeamEditLayout.h"
#include "menu/team/MenuTeamNameChange.h"
#include "menu/team/MenuTeamValues.h"

#include <array>
#include <string>
#include <vector>

namespace {

using json11::Json;

TEST(MenuTeamEditLayoutTest, IntervalDotsAndZones) {
    // All three widths fit half the width plus 316: 360 + 316 = 676, 320 + 316 = 636, and 316.5 +
    // 316 = 632.5 before the cut.
    EXPECT_EQ(MenuTeamEditLayout::interval(720), 676);
    EXPECT_EQ(MenuTeamEditLayout::interval(640), 636);
    EXPECT_EQ(MenuTeamEditLayout::interval(633), 632);  // 632.5 truncated

    struct DotCase {
        int team;
        int count;
        float x;
    };
    // Dots stand 32 apart and are centred on 360 as a group. Five of them span 128, so the first
    // is at 360 - 64 = 296 and the last at 424.
    for (const DotCase& c : {DotCase{0, 1, 360}, DotCase{0, 5, 296}, DotCase{4, 5, 424},
                             DotCase{1, 3, 360}}) {
        EXPECT_FLOAT_EQ(MenuTeamEditLayout::dotX(c.team, c.count), c.x) << c.team << "/" << c.count;
    }

    struct ZoneCase {
        int team;
        int count;
        engine::Rect zone;
    };
    // Each team has a strip 32 wide starting at 280 + 32 * team. The first strip gains 16 on its
    // left and the last 16 on its right: team 0 runs from 264 to 312, team 4 of 5 from 408 to 456.
    // A single team is both first and last but is widened on the left alone, so it is 48 wide and
    // not 64.
    const ZoneCase zones[] = {
        {0, 5, engine::Rect(264, -16, 48, 96)},
        {1, 5, engine::Rect(312, -16, 32, 96)},
        {4, 5, engine::Rect(408, -16, 48, 96)},
        // Laid out from 280 whatever the count: three teams do not sit under their dots.
        {2, 3, engine::Rect(344, -16, 48, 96)},
        {0, 1, engine::Rect(264, -16, 48, 96)},
    };
    // Origin and size are compared separately, so a failure tells a shifted zone from one of the
    // wrong width.
    for (const ZoneCase& c : zones) {
        const engine::Rect zone = MenuTeamEditLayout::dotZone(c.team, c.count);
        EXPECT_EQ(zone.origin, c.zone.origin) << c.team << "/" << c.count;
        EXPECT_EQ(zone.size, c.zone.size) << c.team << "/" << c.count;
    }
}

TEST(MenuTeamEditLayoutTest, DropTargetIsTheFirstCellNearerThanSixtyPoints) {
    const engine::Vec2 centre00 = MenuTeamEditLayout::restPosition(0, 0);
    EXPECT_EQ(centre00, engine::Vec2(77.5f, 380.5f));
    // The arguments are column, then row. Columns are 159 apart and rows 154, with y falling as
    // the row grows. As 154 is more than twice 60, a point can be within reach of at most one
    // cell.
    EXPECT_EQ(MenuTeamEditLayout::restPosition(2, 1), engine::Vec2(395.5f, 226.5f));
    struct Case {
        const char* name;
        engine::Vec2 point;
        int cell;
    };
    // Cells count along the rows, so column 1 of row 2 is 1 + 2 * 3 = 7. The limit itself is out:
    // 59 points hits and 60 misses. 79.5 is half the column distance, the farthest a point between
    // two neighbours can be from both.
    const Case cases[] = {
        {"on a centre", MenuTeamEditLayout::restPosition(1, 2), 7},
        {"59 points off", centre00 + engine::Vec2(59, 0), 0},
        {"60 points off", centre00 + engine::Vec2(60, 0), -1},
        {"between two columns", centre00 + engine::Vec2(79.5f, 0), -1},
        {"outside the panel", engine::Vec2(-200, -200), -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MenuTeamEditLayout::dropTarget(c.point), c.cell) << c.name;
}

TEST(MenuTeamChangeSenderTest, BodyCarriesTheFlaggedTeamsInTeamIDOrder) {
    std::vector<TeamData*> teams;
    for (int id = 0; id < 4; ++id) {
        teams.push_back(TeamData::create(Json::object{
            {"team_id", id},
            {"team_name", "T" + std::to_string(id)},
            {"id", Json::array{-1, -1, -1, -1, -1, -1, -1, -1, -1}},
            {"leader_pos", 0},
            // Team 3 has no friend cell: its friend position reads 0 like a top-left friend.
            {"friend_pos", id == 3 ? -1 : 4}}));
    }
    // Team 3 is flagged before team 1, so the order expected below cannot come from the order of
    // flagging.
    teams[3]->setChangeFlag(true);
    teams[1]->setChangeFlag(true);
    const Json body = MenuTeamChangeSender::changeTeamBody(
        {teams[0], teams[1], teams[2], teams[3]}, 2);
    // The team in use is sent by its ID even though team 2 itself is not flagged and has no entry
    // in the data.
    EXPECT_EQ(body["team_info"]["using_team"].int_value(), 2);
    const auto& data = body["team_info"]["data"].array_items();
    ASSERT_EQ(data.size(), 2u);
    EXPECT_EQ(data[0]["team_id"].int_value(), 1);
    EXPECT_EQ(data[0]["friend_pos"].int_value(), 4);
    EXPECT_EQ(data[1]["team_id"].int_value(), 3);
    EXPECT_EQ(data[1]["friend_pos"].int_value(), 0);
    // The send clears no flag.
    EXPECT_TRUE(teams[1]->getChangeFlag());

    // The flags are cleared by hand because building the body left them set. With none set, the
    // list of teams is empty.
    teams[1]->setChangeFlag(false);
    teams[3]->setChangeFlag(false);
    EXPECT_TRUE(MenuTeamChangeSender::changeTeamBody({teams[0], teams[1]}, 0)["team_info"]["data"]
                    .array_items()
                    .empty());
}

TEST(MenuTeamNameChangeTest, WriteBackKeepsEveryFlaggedTeamWithTheNewName) {
    // The value of first goes into cell 0 and marks the record, so the checks can tell whose cells
    // ended up in which entry.
    auto team = [](int id, const char* name, int first) {
        return Json(Json::object{{"team_id", id},
                                 {"team_name", name},
                                 {"id", Json::array{first, -1, -1, -1, -1, -1, -1, -1, -1}},
                                 {"leader_pos", 0},
                                 {"friend_pos", 2}});
    };
    // Nothing flagged: nothing to write back, the answer stands.
    EXPECT_TRUE(
        MenuTeamNameChange::writeBack(team(1, "old", 5), "new", {})["data"].array_items().empty());

    // Team 1 is both the answer and one of the flagged teams, yet it must appear once: three
    // entries, not four. The renamed team comes first and the others follow in the order given,
    // with their own names, cells and friend position.
    const Json written =
        MenuTeamNameChange::writeBack(team(1, "typed", 5), "typed",
                                      {team(0, "zero", 7), team(1, "typed", 5), team(2, "two", 9)});
    const auto& data = written["data"].array_items();
    ASSERT_EQ(data.size(), 3u);
    EXPECT_EQ(data[0]["team_id"].int_value(), 1);
    EXPECT_EQ(data[0]["team_name"].string_value(), "typed");
    EXPECT_EQ(data[0]["id"][0].int_value(), 5);
    EXPECT_EQ(data[1]["team_id"].int_value(), 0);
    EXPECT_EQ(data[1]["id"][0].int_value(), 7);
    EXPECT_EQ(data[1]["team_name"].string_value(), "zero");
    EXPECT_EQ(data[2]["team_id"].int_value(), 2);
    EXPECT_EQ(data[2]["friend_pos"].int_value(), 2);
}


// A character at level 1 whose HP and ST are its level-1 values.
class StubChara : public CharaData {
public:
    // The autorelease pool takes over the new object, so the caller must not delete it.
    static StubChara* make(int charaID, int element, int cost, int hp, int st) {
        auto* chara = new StubChara();
        chara->mCharaID = charaID;
        chara->mElement = element;
        chara->mCost = cost;
        chara->mHP = hp;
        chara->mST = st;
        chara->autorelease();
        return chara;
    }
    int32_t getCharaID() const override { return mCharaID; }
    // The cast does no range check, which lets the tests pass in elements 0 and 6.
    Element getElement() const override { return static_cast<Element>(mElement); }
    int32_t getCost() const override { return mCost; }
    int32_t getLv1HP() const override { return mHP; }
    int32_t getLv1ST() const override { return mST; }

private:
    int mCharaID = 0;
    int mElement = 0;
    int mCost = 0;
    int mHP = 0;
    int mST = 0;
};

// Each case lists just the cells it fills. The type decides whether a cell counts, and a character
// that is present in an empty or friend cell adds nothing.
TEST(MenuTeamValuesTest, CountOnlyLeaderAndMemberCellsWithACharacter) {
    struct Cell {
        int index;
        TeamData::Type type;
        int charaID;
        int element;
        int cost;
        int hp;
        int st;
    };
    struct Case {
        const char* name;
        std::vector<Cell> cells;
        int hp;
        int cost;
        std::array<int32_t, MenuTeamValues::kElementCount> st;
    };
    using T = TeamData::Type;
    // In the second case HP is 100 + 200 + 50 + 1 = 351 and cost 12 + 20 + 5 + 1 = 38. ST is split
    // by element, with element 1 in row 0: its two characters give 10 + 7 = 17, and element 5
    // fills the last row.
    const Case cases[] = {
        {"no cells", {}, 0, 0, {0, 0, 0, 0, 0}},
        {"leader and members, each element to its row",
         {{0, T::Leader, 101, 1, 12, 100, 10},
          {1, T::Member, 102, 2, 20, 200, 20},
          {3, T::Member, 103, 1, 5, 50, 7},
          {8, T::Member, 104, 5, 1, 1, 3}},
         351, 38, {17, 20, 0, 0, 3}},
        {"a removed member keeps its record in an empty cell",
         {{0, T::Leader, 101, 1, 12, 100, 10}, {1, T::Empty, 102, 2, 20, 200, 20}},
         100, 12, {10, 0, 0, 0, 0}},
        {"the friend cell's character",
         {{0, T::Leader, 101, 1, 12, 100, 10}, {2, T::Friend, 102, 2, 20, 200, 20}},
         100, 12, {10, 0, 0, 0, 0}},
        {"a member without a chara ID", {{4, T::Member, 0, 3, 20, 200, 20}}, 0, 0, {0, 0, 0, 0, 0}},
        {"an element outside 1 to 5 adds HP and cost only",
         {{4, T::Leader, 101, 0, 12, 100, 10}, {5, T::Member, 102, 6, 20, 200, 20}},
         300, 32, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // A new team for each case, so no character or type carries over from the one before.
        TeamData* team = TeamData::create(Json::object{
            {"team_id", 0},
            {"team_name", "T"},
            {"id", Json::array{-1, -1, -1, -1, -1, -1, -1, -1, -1}},
            {"leader_pos", -1},
            {"friend_pos", -1}});
        // Empties every cell first, so the types in play are those the case names and not ones
        // derived from the record.
        for (int index = 0; index < TeamData::kCellCount; ++index)
            team->setType(CellPosition(index), TeamData::Type::Empty);
        for (const Cell& cell : c.cells) {
            team->setChara(CellPosition(cell.index),
                           StubChara::make(cell.charaID, cell.element, cell.cost, cell.hp, cell.st));
            // Set after the character, so the case's type stands whatever setChara() does to the
            // cell.
            team->setType(CellPosition(cell.index), cell.type);
        }
        const MenuTeamValues values = MenuTeamValues::of(team);
        EXPECT_EQ(values.hp, c.hp) << c.name;
        EXPECT_EQ(values.cost, c.cost) << c.name;
        EXPECT_EQ(values.st, c.st) << c.name;
    }
    // A null team gives zero values, so a caller need not check for one first.
    EXPECT_EQ(MenuTeamValues::of(nullptr).hp, 0);
    // Over the limit the text is the same, with no mark.
    MenuTeamValues over;
    over.cost = 61;
    EXPECT_EQ(over.costText(60), "61/60");
}

}  // namespace
