/*
 * Checks the list of episode banners: their order, the mark on each, the tap that opens an
 * episode's page and the cell left when a banner picture is missing. The fixture supplies four
 * episodes whose area rows, stage counts and clear records lead to different marks. The tests open
 * the list, find cells by index from the top and compare banner paths, badges and the selected
 * area.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuestScreenTest.h"
#include "app/GameManager.h"
#include "data/EpisodeList.h"
#include "data/UserData.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace menu_scene_test {
namespace {

using json11::Json;

class MenuState_Quest_EpisodeSelectTest : public QuestScreenTest {
protected:
    void SetUp() override {
        QuestScreenTest::SetUp();
        // Area 202 is not open yet.
        writeAreas(
            "201\t0\t0\t2\t0\t0\n202\t0\t0\t2\t0\t1\n203\t0\t0\t2\t0\t0\n"
            "204\t0\t0\t2\t0\t0\n");
        // Area 204 has no stages here, which gives the edge case of zero cleared out of zero.
        writeAreaStages({},
                        "201\t20101\n201\t20102\n202\t20201\n203\t20301\n203\t20302\n"
                        "203\t20303\n203\t20304\n203\t20305\n");
        // The priorities are 3, 1, 2 and 2, so episodes 3 and 4 tie. Episode 3 has an
        // implemented_id of 3 for its five stages.
        writeMaster("episode.tsv",
                    "episode_id\tarea_id\tpriority\timplemented_id\n"
                    "1\t201\t3\t0\n2\t202\t1\t0\n3\t203\t2\t3\n4\t204\t2\t0\n");
        EpisodeList::getInstance().load();
        // One of two stages is cleared in area 201 and three of five in 203. Area 202 has its
        // single stage cleared, yet must still be marked as coming soon.
        UserData::getInstance().updateEpisodeInfo(Json::array{
            Json::object{{"area_id", 201}, {"clear_stage", Json::array{20101}}},
            Json::object{{"area_id", 202}, {"clear_stage", Json::array{20201}}},
            Json::object{{"area_id", 203}, {"clear_stage", Json::array{20301, 20302, 20303}}},
        });
    }
    // The banner picture of a cell, "" when it has none.
    std::string bannerOf(int index) const {
        // A cell without a picture is no sprite, so the cast gives null and the result is empty.
        const auto* banner = dynamic_cast<const engine::Sprite*>(cell(index));
        return banner != nullptr && banner->getTexture() != nullptr
                   ? banner->getTexture()->getPath()
                   : "";
    }
};

TEST_F(MenuState_Quest_EpisodeSelectTest, BannersByTheExchangeSortWithTheirMarks) {
    open(MenuState::Quest_EpisodeSelect);
    EXPECT_NE(findNodeByText("エピソード選択"), nullptr);
    // The exchanges put 202 first, then 203; 204 and 201 end in the order the sort leaves them.
    const struct {
        const char* banner;
        const char* badge;
    } expected[] = {{"ep0002.png", "coming soon"},
                    {"ep0003.png", ""},         // the three implemented stages are cleared
                    {"ep0004.png", "cleared"},  // no stages and none cleared
                    {"ep0001.png", "new"}};
    for (int index = 0; index < 4; ++index) {
        ASSERT_NE(cell(index), nullptr) << index;
        // Searches within the path, so the folder the picture lies in does not matter.
        EXPECT_NE(bannerOf(index).find(expected[index].banner), std::string::npos)
            << index << " " << bannerOf(index);
        EXPECT_EQ(badgeOf(cell(index)), expected[index].badge) << index;
    }
    // An episode that is not open is dimmed, while the others keep their full colour; the first
    // and last cells stand for the two cases.
    EXPECT_EQ(cell(0)->getColor(), engine::Color3B(100, 100, 100));
    EXPECT_EQ(cell(3)->getColor(), engine::Color3B::WHITE);
    EXPECT_EQ(menu->getHeaderState(), MenuScene::HeaderState::Full);
    EXPECT_EQ(menu->getFooterState(), MenuScene::FooterState::Sub);
}

TEST_F(MenuState_Quest_EpisodeSelectTest, TapOnAnEpisodeEvenNotOpenYetOpensItsPage) {
    open(MenuState::Quest_EpisodeSelect);
    ASSERT_TRUE(tapVisible(cell(0), "the coming-soon banner"));
    finishChange();
    EXPECT_EQ(soundCount("mn_m00"), 1);
    // The tap must store the area in both places, the menu and the GameManager.
    EXPECT_EQ(menu->getSelectedAreaID(), 202);
    EXPECT_EQ(GameManager::getInstance().getSelectedAreaID(), 202);
    EXPECT_EQ(history(), (std::vector<int>{1, 11, 12}));
}

TEST_F(MenuState_Quest_EpisodeSelectTest, MissingBannerLeavesAnEmptyCellThatCarriesItsMark) {
    // The marks' frames are supplied first, so that with placeholders off the banners are what is
    // missing.
    addFrames({"mui000101_04.png", "mui000101_06.png", "mui000101_07.png", "mui000101_08.png",
               "mui000101_09.png"});
    engine::TextureCache::setPlaceholdersForMissingArt(false);
    open(MenuState::Quest_EpisodeSelect);
    engine::Node* first = cell(0);
    ASSERT_NE(first, nullptr);
    // A plain node takes the banner's place. It keeps the size of 580 by 168, so the list's layout
    // holds and the cell can still be tapped.
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(first), nullptr);
    EXPECT_EQ(first->getContentSize(), engine::Size(580, 168));
    EXPECT_EQ(badgeOf(first), "coming soon");
    ASSERT_TRUE(tapVisible(first, "the empty cell"));
    finishChange();
    EXPECT_EQ(menu->getSelectedAreaID(), 202);
}

}  // namespace
}  // namespace menu_scene_test
