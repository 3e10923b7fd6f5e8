/*
 * Area events and event stages arrive in one block of a server reply and are kept in two maps,
 * keyed by event ID and by area ID, but saved together under a single key. An update builds a
 * fresh record for each element, stamps it with the server time, replaces the old one and saves.
 * The stages a player has started are recorded locally by a separate call that does not save, so
 * they persist only if a save follows. Loading replaces both maps, even when the stored text can't
 * be parsed.
 */
#include "data/UserData.h"

#include "support/PlayerDataTest.h"

#include <string>
#include <vector>

namespace {

class EventSectionTest : public PlayerDataTest {
protected:
    // Wraps an event block in a whole reply, so the time used as the stamp can differ from call to
    // call.
    void receive(int serverTime, const std::string& event) {
        user.updateNormalEventData(parse("{\"server_time\": " + std::to_string(serverTime) +
                                         ", \"result\": {\"event\": " + event + "}}"));
    }

    UserData& user = UserData::getInstance();
};

TEST_F(EventSectionTest, UpdateStampsEveryRecordAndStoresBothMaps) {
    // The reply also carries a selected stage, 309, which must be ignored because that list is
    // filled only by local recording.
    receive(1000, R"({"area_event": [{"id": 7, "event_type": 2, "area_id": [3, 4], "time": 600}],
                      "event_stage": [{"area_id": 3, "clear_stage": [301], "is_one_challenge": [302],
                                       "strength": 5, "time": 900, "selected_stage": [309]}]})");
    // The result is held as a copy, so the checks see the map as it stood after this update.
    const auto events = user.getAreaEventData();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events.at(7).event_type, 2);
    EXPECT_EQ(events.at(7).area_id, (std::vector<int32_t>{3, 4}));
    EXPECT_EQ(events.at(7).time, 600);
    EXPECT_EQ(events.at(7).timestamp_first, 1000);
    const auto stages = user.getEventStageData();
    ASSERT_EQ(stages.size(), 1u);
    EXPECT_EQ(stages.at(3).clear_stage, (std::vector<int32_t>{301}));
    EXPECT_EQ(stages.at(3).is_one_challenge, (std::vector<int32_t>{302}));
    EXPECT_TRUE(stages.at(3).selected_stage.empty());
    EXPECT_EQ(stages.at(3).strength, 5);
    EXPECT_EQ(stages.at(3).timestamp_first, 1000);
    // Object keys are written in alphabetical order, and the selected stages appear as an empty
    // list, not as the 309 that was sent.
    EXPECT_EQ(stored("event"),
              R"({"area_event": [{"area_id": [3, 4], "event_type": 2, "id": 7, "time": 600, )"
              R"("timestamp_first": 1000}], "event_stage": [{"area_id": 3, "clear_stage": [301], )"
              R"("is_one_challenge": [302], "selected_stage": [], "strength": 5, "time": 900, )"
              R"("timestamp_first": 1000}]})");
}

TEST_F(EventSectionTest, ANewStageRecordForgetsTheStartedStages) {
    receive(1000, R"({"event_stage": [{"area_id": 3, "clear_stage": [], "time": 900}]})");
    // Recording adds 301 to the record already there for area 3.
    user.copyEventSelectedStage(3, 301);
    EXPECT_EQ(user.getEventStageData().at(3).selected_stage, (std::vector<int32_t>{301}));
    // The new element replaces the whole record, so the recorded 301 is lost, even though the
    // reply names the same stage as selected. Cleared stages do come from the reply.
    receive(2000, R"({"event_stage": [{"area_id": 3, "clear_stage": [301], "selected_stage": [301]}]})");
    EXPECT_TRUE(user.getEventStageData().at(3).selected_stage.empty());
    EXPECT_EQ(user.getEventStageData().at(3).clear_stage, (std::vector<int32_t>{301}));
}

TEST_F(EventSectionTest, LaterElementOfTheSameKeyWinsAndUnnamedRecordsStay) {
    receive(1000, R"({"area_event": [{"id": 1, "event_type": 1}, {"id": 2, "event_type": 2}]})");
    // Event 2 occurs twice in one reply with times 10 and 20, and the later element wins outright.
    // Event 1 is not named, so it keeps its stamp of 1000.
    receive(2000, R"({"area_event": [{"id": 2, "event_type": 3, "time": 10},
                                     {"id": 2, "event_type": 1, "time": 20}],
                      "event_stage": [{"area_id": 5, "strength": 1}, {"area_id": 5, "strength": 2}]})");
    const auto events = user.getAreaEventData();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events.at(1).timestamp_first, 1000);
    EXPECT_EQ(events.at(2).event_type, 1);
    EXPECT_EQ(events.at(2).time, 20);
    EXPECT_EQ(user.getEventStageData().at(5).strength, 2);
}

TEST_F(EventSectionTest, EmptyBlockChangesNothingAndStillSaves) {
    receive(1000, R"({"area_event": [{"id": 1, "event_type": 1, "time": 60}]})");
    store("event", "");
    // With the stored text blanked beforehand, the full text found below shows that an update
    // naming no records still writes both maps. The stamp stays at 1000, since no record was
    // received.
    receive(2000, "{}");
    EXPECT_EQ(user.getAreaEventData().at(1).timestamp_first, 1000);
    EXPECT_EQ(stored("event"),
              R"({"area_event": [{"area_id": [], "event_type": 1, "id": 1, "time": 60, )"
              R"("timestamp_first": 1000}], "event_stage": []})");
}

TEST_F(EventSectionTest, RecordingAStageAppendsEvenTwiceAndCreatesAnEndedRecord) {
    // Area 9 has no record yet, so the first call creates one with zeros and empty lists. The
    // second appends 901 again, as duplicates are not filtered.
    user.copyEventSelectedStage(9, 901);
    user.copyEventSelectedStage(9, 901);
    const UserData::EventStage stage = user.getEventStageData().at(9);
    EXPECT_EQ(stage.selected_stage, (std::vector<int32_t>{901, 901}));
    EXPECT_TRUE(stage.clear_stage.empty());
    EXPECT_TRUE(stage.is_one_challenge.empty());
    EXPECT_EQ(stage.strength, 0);
    EXPECT_EQ(stage.time, 0);
    EXPECT_EQ(stage.timestamp_first, 0);
    // Recording does not save.
    EXPECT_EQ(stored("event"), "");
}

TEST_F(EventSectionTest, SaveAndLoadReproduceBothMaps) {
    receive(1000, R"({"area_event": [{"id": 4, "event_type": 3, "area_id": [8], "time": 60}],
                      "event_stage": [{"area_id": 8, "clear_stage": [801, 802], "is_one_challenge": [803],
                                       "strength": 2, "time": 70}]})");
    user.copyEventSelectedStage(8, 804);
    // The explicit save is needed for stage 804, which was recorded after the update had already
    // saved.
    user.saveNormalEventData();
    restart();
    user.mAreaEventMap.clear();
    // The load has to rebuild the emptied event map and also drop this extra stage record, which
    // is not in the stored text. That is why just one stage is expected afterwards.
    user.mEventStageMap[1].strength = 9;
    user.loadNormalEventData();

    const auto events = user.getAreaEventData();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events.at(4).area_id, (std::vector<int32_t>{8}));
    EXPECT_EQ(events.at(4).event_type, 3);
    EXPECT_EQ(events.at(4).timestamp_first, 1000);
    const auto stages = user.getEventStageData();
    ASSERT_EQ(stages.size(), 1u);
    EXPECT_EQ(stages.at(8).clear_stage, (std::vector<int32_t>{801, 802}));
    // Selected stages do come back from the stored text, though an update from the server ignores
    // them.
    EXPECT_EQ(stages.at(8).selected_stage, (std::vector<int32_t>{804}));
    EXPECT_EQ(stages.at(8).is_one_challenge, (std::vector<int32_t>{803}));
    EXPECT_EQ(stages.at(8).strength, 2);
    EXPECT_EQ(stages.at(8).time, 70);
    EXPECT_EQ(stages.at(8).timestamp_first, 1000);
}

TEST_F(EventSectionTest, UnreadableStoredTextLoadsEmpty) {
    receive(1000, R"({"area_event": [{"id": 1}], "event_stage": [{"area_id": 1}]})");
    // The text breaks off inside the first event. Both maps must end up empty, including the stage
    // map, whose part of the text is missing altogether.
    store("event", R"({"area_event": [{"id": 1)");
    user.loadNormalEventData();
    EXPECT_TRUE(user.getAreaEventData().empty());
    EXPECT_TRUE(user.getEventStageData().empty());
}

}  // namespace
