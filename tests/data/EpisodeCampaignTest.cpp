/*
 * Episode progress and menu campaigns are two sections of the player data, and both follow the
 * same path: parsed JSON is merged into a map on the UserData singleton, then saved as text under
 * the section's own key. Updates replace the records they name and keep the others, whereas
 * loading replaces the map with what the stored text holds. The tests compare the map in memory
 * with the stored text, and overwrite that text between calls to see which call wrote it.
 */
#include "data/UserData.h"

#include "data/EpisodeList.h"
#include "support/PlayerDataTest.h"

#include <map>
#include <string>
#include <vector>

namespace {

class EpisodeCampaignTest : public PlayerDataTest {
protected:
    std::map<int32_t, std::vector<int32_t>> episodes() const {
        std::map<int32_t, std::vector<int32_t>> result;
        // Only the cleared stages are copied, giving plain maps that a single comparison can check
        // for both keys and contents.
        for (const auto& [areaID, episode] : user.mEpisodeMap)
            result[areaID] = episode.clear_stage;
        return result;
    }
    // The server time sits beside the result block, not inside it, and becomes the timestamp of
    // each campaign in the reply.
    void receiveCampaigns(int serverTime, const std::string& campaigns) {
        user.updateCampaignData(parse("{\"server_time\": " + std::to_string(serverTime) +
                                      ", \"result\": {\"menu_campaign\": [" + campaigns + "]}}"));
    }

    // This is the shared singleton, so successive calls in a test build on the same maps.
    UserData& user = UserData::getInstance();
};

TEST_F(EpisodeCampaignTest, EpisodeUpdateReplacesTheNamedAreasOnly) {
    user.updateEpisodeInfo(parse(R"([{"area_id": 3, "clear_stage": [301, 302]},
                                     {"area_id": 5, "clear_stage": [501]}])"));
    // Area 5 is sent with an empty list, which must replace 501 and keep the area as a key,
    // neither appending nor erasing. Area 3 is not named and keeps its stages.
    user.updateEpisodeInfo(parse(R"([{"area_id": 5, "clear_stage": []},
                                     {"area_id": 7, "clear_stage": [701]}])"));
    EXPECT_EQ(episodes(), (std::map<int32_t, std::vector<int32_t>>{
                              {3, {301, 302}}, {5, {}}, {7, {701}}}));
    // The text holds the whole map in ascending area order, not just the areas of the last update.
    EXPECT_EQ(stored("episode_quest_data"),
              R"([{"area_id": 3, "clear_stage": [301, 302]}, {"area_id": 5, "clear_stage": []}, )"
              R"({"area_id": 7, "clear_stage": [701]}])");
}

TEST_F(EpisodeCampaignTest, UserInfoBlockCarriesTheEpisodeProgress) {
    user.updateEpisodeInfo(parse(R"([{"area_id": 3, "clear_stage": [301]}])"));
    user.updateUserData(parse(
        R"({"result": {"user_info": {"episode_quest_data": [{"area_id": 4, "clear_stage": [401]}]}}})"));
    EXPECT_EQ(episodes(), (std::map<int32_t, std::vector<int32_t>>{{3, {301}}, {4, {401}}}));
    // A block without the key merges nothing and still saves.
    store("episode_quest_data", "");
    // The stored text was blanked just before, so the progress found there afterwards must have
    // been written by this call.
    user.updateUserData(parse(R"({"result": {"user_info": {"user_id": 1}}})"));
    EXPECT_EQ(episodes().size(), 2u);
    EXPECT_EQ(stored("episode_quest_data"),
              R"([{"area_id": 3, "clear_stage": [301]}, {"area_id": 4, "clear_stage": [401]}])");
}

TEST_F(EpisodeCampaignTest, StoredEpisodesLoadAsSeparateListsAfterTheEpisodeTable) {
    // Loading the progress also loads the episode table, which is why this file has to exist
    // first; its two rows are counted at the end.
    writeMaster("episode.tsv", "id\tarea_id\n1\t3\n2\t4\n");
    store("episode_quest_data",
          R"([{"area_id": 3, "clear_stage": [301, 302]}, {"area_id": 4, "clear_stage": [401]}])");
    // Area 9 is absent from the stored text, so it must be gone after the load.
    user.mEpisodeMap[9].clear_stage = {901};
    user.loadEpisodeInfo();
    EXPECT_EQ(episodes(), (std::map<int32_t, std::vector<int32_t>>{{3, {301, 302}}, {4, {401}}}));
    EXPECT_EQ(EpisodeList::getInstance().getDataQuantity(), 2);
}

TEST_F(EpisodeCampaignTest, CampaignsAreStampedWithTheServerTimeAndMergedByKind) {
    receiveCampaigns(1000, R"({"event_type": 1, "time": 3600}, {"event_type": 2, "time": 600})");
    // Kind 2 comes again with time 0: the record is kept with that value and restamped from 1000
    // to 2000, while kind 1 keeps its first stamp.
    receiveCampaigns(2000, R"({"event_type": 2, "time": 0}, {"event_type": 3, "time": 60})");
    const std::map<int32_t, UserData::CampaignData> campaigns = user.getCampaignData();
    ASSERT_EQ(campaigns.size(), 3u);
    EXPECT_EQ(campaigns.at(1).time, 3600);
    EXPECT_EQ(campaigns.at(1).timestamp_first, 1000);
    EXPECT_EQ(campaigns.at(2).time, 0);
    EXPECT_EQ(campaigns.at(2).timestamp_first, 2000);
    EXPECT_EQ(campaigns.at(3).timestamp_first, 2000);
    EXPECT_EQ(stored("menu_campaign"),
              R"([{"event_type": 1, "time": 3600, "timestamp_first": 1000}, )"
              R"({"event_type": 2, "time": 0, "timestamp_first": 2000}, )"
              R"({"event_type": 3, "time": 60, "timestamp_first": 2000}])");

    restart();
    // The campaigns checked below come back from the stored text, with the timestamps they were
    // saved with.
    user.initCampaignData();
    user.loadCampaignData();
    EXPECT_EQ(user.getCampaignData().size(), 3u);
    EXPECT_EQ(user.getCampaignData().at(1).timestamp_first, 1000);
    EXPECT_EQ(user.getCampaignData().at(3).time, 60);
}

TEST_F(EpisodeCampaignTest, EachSectionSavesUnderItsOwnKeyOnly) {
    // The markers are not real section data; a marker that survives a save proves that the save
    // did not touch that key.
    store("menu_campaign", "campaigns");
    store("episode_quest_data", "episodes");
    user.saveEpisodeInfo();
    EXPECT_EQ(stored("menu_campaign"), "campaigns");
    // The first save has replaced this marker, so it is put back before the other section is
    // saved.
    store("episode_quest_data", "episodes");
    user.saveCampaignData();
    EXPECT_EQ(stored("episode_quest_data"), "episodes");
}

TEST_F(EpisodeCampaignTest, UnreadableStoredTextsLoadEmpty) {
    user.updateEpisodeInfo(parse(R"([{"area_id": 3, "clear_stage": [301]}])"));
    receiveCampaigns(1000, R"({"event_type": 1, "time": 3600})");
    // Both texts are cut off in the middle of an element. The records already in memory must go
    // too, so a failed parse doesn't leave the earlier state standing.
    store("episode_quest_data", "[{\"area_id\": 3");
    store("menu_campaign", "[{\"event_type\"");
    user.loadEpisodeInfo();
    user.loadCampaignData();
    EXPECT_TRUE(user.mEpisodeMap.empty());
    EXPECT_TRUE(user.getCampaignData().empty());
}

}  // namespace
