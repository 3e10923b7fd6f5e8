/*
 * Checks how a player's missions are split into an open and a received list, and how both come
 * through server updates, moves, saves and loads. A test pushes entries in through receive(), then
 * reads the lists back with open() and received(), whose plain values show content and order in
 * one comparison. New entries of type 3 land in the received list, those of types 1 and 2 in the
 * open one. Tests of saving and loading also work on the text kept under Mission_info.
 */
#include "data/MissionData.h"
#include "data/UserData.h"

#include "support/PlayerDataTest.h"

#include <string>
#include <utility>
#include <vector>

namespace {

class MissionListTest : public PlayerDataTest {
protected:
    // Wraps the entries in the nesting of a server answer; several entries are passed as one text,
    // joined by commas.
    void receive(const std::string& data) {
        user.updateMissionList(parse("{\"result\": {\"mission_info\": {\"data\": [" + data + "]}}}"));
    }
    // (id, type) of the open list, in order.
    std::vector<std::pair<int32_t, int32_t>> open() const {
        std::vector<std::pair<int32_t, int32_t>> missions;
        for (int position = 0; position < user.getMission1Count(); ++position)
            missions.emplace_back(user.getMission1(position)->getID(), user.getMission1(position)->getType());
        return missions;
    }
    // mission_id of the received list, in order.
    std::vector<int32_t> received() const {
        std::vector<int32_t> missionIDs;
        for (int position = 0; position < user.getMission2Count(); ++position)
            missionIDs.push_back(user.getMission2(position)->getMissionId());
        return missionIDs;
    }
    // Keeps the order of the saved entries, so a test can tell the order in the save from the
    // order in memory.
    static std::vector<int32_t> storedIDs(const std::string& text) {
        std::vector<int32_t> ids;
        const json11::Json stored = parse(text);
        for (const json11::Json& mission : stored["data"].array_items())
            ids.push_back(mission["id"].int_value());
        return ids;
    }
    static std::string mission(int id, int missionID, int type) {
        return "{\"id\": " + std::to_string(id) + ", \"mission_id\": " + std::to_string(missionID) +
               ", \"type\": " + std::to_string(type) + "}";
    }

    // Tests go on using this reference after restart().
    UserData& user = UserData::getInstance();
};

TEST_F(MissionListTest, AMissionReadsEveryFieldAndWritesItsForm) {
    // The keys stand in alphabetical order because json11 keeps an object in a std::map and dump()
    // follows it. The comparison is of exact text, so the blanks after colons and commas count
    // too.
    const std::string form = R"({"condition_count": 7, "flag": true, "id": 12, "item_count": 300, )"
                             R"("item_type": 2, "mission_id": 501, "type": 1})";
    MissionData* missionData = MissionData::create(parse(form));
    EXPECT_EQ(missionData->getJsonData().dump(), form);
    // An update takes over condition_count, flag and type only. The other fields are sent with
    // different values to show that they stay: id remains 12 though 1 arrives.
    missionData->updateMissionInfo(parse(R"({"id": 1, "mission_id": 2, "item_type": 3, "item_count": 4,
                                             "flag": false, "type": 2, "condition_count": 10})"));
    EXPECT_EQ(missionData->getJsonData().dump(),
              R"({"condition_count": 10, "flag": false, "id": 12, "item_count": 300, )"
              R"("item_type": 2, "mission_id": 501, "type": 2})");
}

TEST_F(MissionListTest, OpenListSortsByTypeThenIDWhateverItsLength) {
    // Types 1, 2, 1, 2 with ids 4, 3, 2, 1, then the same pattern repeated over more entries.
    receive(mission(4, 14, 1) + ", " + mission(3, 13, 2) + ", " + mission(2, 12, 1) + ", " + mission(1, 11, 2));
    EXPECT_EQ(open(), (std::vector<std::pair<int32_t, int32_t>>{{1, 2}, {3, 2}, {2, 1}, {4, 1}}));

    std::string many;
    // Odd ids get type 2, even ids type 1. None of these 36 ids or mission IDs is held yet, so all
    // are added to the four from before.
    for (int id = 40; id >= 5; --id)
        many += (many.empty() ? "" : ", ") + mission(id, 100 + id, id % 2 + 1);
    receive(many);
    const auto missions = open();
    ASSERT_EQ(missions.size(), 40u);
    for (size_t i = 1; i < missions.size(); ++i) {
        const auto& [previousID, previousType] = missions[i - 1];
        const auto& [id, type] = missions[i];
        EXPECT_TRUE(previousType > type || (previousType == type && previousID < id)) << i;
    }
}

TEST_F(MissionListTest, UpdateSavesBeforeItSorts) {
    receive(mission(4, 14, 1) + ", " + mission(3, 13, 2) + ", " + mission(9, 19, 3));
    // The save reads 4, 3, 9 as received while the open list already reads 3, 4. A load therefore
    // has to sort again.
    EXPECT_EQ(storedIDs(stored("Mission_info")), (std::vector<int32_t>{4, 3, 9}));
    EXPECT_EQ(open(), (std::vector<std::pair<int32_t, int32_t>>{{3, 2}, {4, 1}}));
    restart();
    user.loadMissionList();
    EXPECT_EQ(open(), (std::vector<std::pair<int32_t, int32_t>>{{3, 2}, {4, 1}}));
    EXPECT_EQ(received(), (std::vector<int32_t>{19}));
}

TEST_F(MissionListTest, AnOpenMissionTurnedReceivedByTheServerStaysOpen) {
    receive(mission(1, 11, 2) + ", " + mission(2, 12, 1));
    // The entry is matched by id and updated where it stands, without changing lists. The sort
    // does see the new type, so 3 now comes before 2.
    receive(R"({"id": 2, "type": 3, "condition_count": 5})");
    EXPECT_EQ(open(), (std::vector<std::pair<int32_t, int32_t>>{{2, 3}, {1, 2}}));
    EXPECT_EQ(user.getMission1(0)->getCondition_count(), 5);
    EXPECT_TRUE(received().empty());
}

TEST_F(MissionListTest, NewMissionsAreDroppedWhenTheirListHoldsTheirMissionID) {
    const struct {
        const char* name;
        int type;
        int openCount;
        int receivedCount;
    } cases[] = {
        {"open", 1, 2, 1},
        {"received", 3, 1, 2},
    };
    for (const auto& c : cases) {
        // Both cases share one user, so the lists are emptied before counting.
        user.initMissionList();
        receive(mission(1, 11, 1) + ", " + mission(2, 22, 3));
        // Ids 5 and 6 are new, but mission 11 is already open and 22 already received. Only
        // mission 33 is added, to the list its type selects.
        receive(mission(5, 11, 1) + ", " + mission(6, 22, 3) + ", " + mission(7, 33, c.type));
        EXPECT_EQ(user.getMission1Count(), c.openCount) << c.name;
        EXPECT_EQ(user.getMission2Count(), c.receivedCount) << c.name;
    }
    // The same mission ID may stand once in each list.
    user.initMissionList();
    user.addMission(MissionData::create(parse(mission(1, 11, 2))));
    user.addMission(MissionData::create(parse(mission(2, 11, 3))));
    EXPECT_EQ(user.getMission1Count(), 1);
    EXPECT_EQ(user.getMission2Count(), 1);
}

TEST_F(MissionListTest, ReceivingMovesTheMissionAndTheSaveKeepsIt) {
    receive(mission(1, 11, 2) + ", " + mission(2, 12, 2) + ", " + mission(3, 30, 3) + ", " + mission(4, 5, 3));
    EXPECT_EQ(user.getMissionCountType2(), 2);
    MissionData* chosen = user.getMission1(1);
    ASSERT_EQ(chosen->getID(), 2);
    // The argument is a position in the open list, not an id: position 1 holds id 2.
    user.receiveMission(1);
    EXPECT_EQ(chosen->getType(), 3);
    EXPECT_EQ(open(), (std::vector<std::pair<int32_t, int32_t>>{{1, 2}}));
    // Mission 12 lands between 30 and 5, by falling mission ID, rather than at the end.
    EXPECT_EQ(received(), (std::vector<int32_t>{30, 12, 5}));
    EXPECT_EQ(user.getMissionCountType2(), 1);

    user.saveMissionList();
    const json11::Json storedMissions = parse(stored("Mission_info"))["data"];
    ASSERT_EQ(storedMissions.array_items().size(), 4u);
    // The open list is saved first, so the ids run 1, 3, 2, 4 and the moved mission is at index 2.
    EXPECT_EQ(storedMissions[2]["id"].int_value(), 2);
    EXPECT_EQ(storedMissions[2]["type"].int_value(), 3);
    restart();
    user.loadMissionList();
    EXPECT_EQ(received(), (std::vector<int32_t>{30, 12, 5}));
    EXPECT_EQ(user.getMission1Count(), 1);
}

TEST_F(MissionListTest, UnreadableStoredTextLoadsEmpty) {
    receive(mission(1, 11, 2) + ", " + mission(2, 12, 3));
    // The text breaks off inside the array. Both lists held a mission, and the load must empty
    // them.
    store("Mission_info", R"({"data": [{"id": 1)");
    user.loadMissionList();
    EXPECT_EQ(user.getMission1Count(), 0);
    EXPECT_EQ(user.getMission2Count(), 0);
}

}  // namespace
