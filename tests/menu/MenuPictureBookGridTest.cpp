/*
 * Opens the picture book's list with chosen player data and checks which icons appear, where they
 * stand and what the count line says. The fixture writes 40 characters to the master data;
 * loadBook then supplies the player's flags, and has to run before the page opens. The number of
 * entries sets the number of cells, one fewer than the entries, while the cells themselves run
 * through the IDs from 1 upwards.
 */
#include <gtest/gtest.h>

#include "CharaGridTest.h"
#include "data/UserData.h"
#include "menu/chara_view/MenuCharaSortButton.h"
#include "menu/chara_view/MenuCharaSpriteForPictureBook.h"

#include <map>
#include <string>
#include <vector>

namespace menu_scene_test {
namespace {

class MenuPictureBookGridTest : public CharaGridTest {
protected:
    void SetUp() override {
        CharaGridTest::SetUp();
        // The rows differ only in their ID. Their 18 values have to follow the order of the 18
        // header columns.
        std::string rows =
            "charaID\timageID\tcharaNameID\telement\ttribe\trank\trarity\tcost\tmaxLv\t"
            "minHP\tmaxHP\tminST\tmaxST\tcursorCount\tcSkillID\tchainCount\tsSkillID\t"
            "lSkillID\n";
        for (int id = 1; id <= 40; ++id)
            rows += std::to_string(id) +
                    "\t123\t1\t1\t2\t10\t3\t12\t60\t100\t1000\t50\t500\t3\t0\t0\t0\t0\n";
        writeMaster("chara_data.tsv", rows);
    }
    // Wraps the flags in the form of a successful server answer, so that they take the normal path
    // into the player data. A flag of 2 is obtained, 1 is seen and 0 is unknown.
    void loadBook(const std::map<int, int>& flags) {
        json11::Json::array data;
        for (const auto& [id, flag] : flags)
            data.push_back(json11::Json::object{{"id", id}, {"flag", flag}});
        loadPlayerData(json11::Json::object{
            {"result_code", 0},
            {"result",
             json11::Json::object{{"library_info", json11::Json::object{{"data", data}}}}},
        });
    }
    // The pieces an icon shows for its flag: 3 unknown, 4 seen, 8 obtained.
    static size_t piecesOf(engine::Node* cell) { return cell->getChildrenCount(); }
};

TEST_F(MenuPictureBookGridTest, ShowsEveryCharacterBelowTheLastEntryInIDOrderAndCountsAll) {
    // Five entries give four cells. Flag 2 stands at 1, 4 and 5, so 3 are obtained; adding the
    // seen entry 2 makes 4 unlocked.
    loadBook({{1, 2}, {2, 1}, {3, 0}, {4, 2}, {5, 2}});
    open(MenuState::Chara_PictureBook);

    // The fifth entry is counted but gets no cell.
    ASSERT_EQ(cellTags(), (std::vector<int>{0, 1, 2, 3}));
    const std::vector<size_t> looks = {8, 4, 3, 8};
    const float top = 24 - titleBar()->getBoundingBox().getMinY();
    // Four cells in three columns fill two rows of 144 with a gap of 16, which is 304, plus the
    // margins above and below.
    const float height = 2 * 144 + 16 + top + 74;
    EXPECT_FLOAT_EQ(content()->getContentSize().height, height);
    for (int i = 0; i < 4; ++i) {
        engine::Node* cell = content()->getChildByTag(i);
        EXPECT_NE(dynamic_cast<MenuCharaSpriteForPictureBook*>(cell), nullptr) << i;
        EXPECT_EQ(piecesOf(cell), looks[static_cast<size_t>(i)]) << i;
        // The columns stand at x 180, 352 and 524. Cell 3 starts the second row, back at 180 and
        // 160 lower, which is the cell height plus the gap.
        EXPECT_EQ(cell->getPosition(),
                  engine::Vec2(180 + 172 * (i % 3), height - top - (i / 3) * 160))
            << i;
    }
    engine::Node* count = findNodeByText("入手数 3 / 図鑑解放数 4");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getParent()->getContentSize(), engine::Size(342, 52));
    EXPECT_EQ(count->getParent()->getPosition(),
              engine::Vec2(328, 14 - contents()->getContentSize().height));
    // No sort button, no list count.
    for (engine::Node* child : contents()->getChildren())
        EXPECT_EQ(dynamic_cast<MenuCharaSortButton*>(child), nullptr);
}

TEST_F(MenuPictureBookGridTest, AnIDTheDataLacksShowsUnknownAndIsNotAdded) {
    // IDs 1 to 4 are shown; 3 has no entry.
    loadBook({{1, 1}, {2, 2}, {4, 1}, {7, 2}, {9, 0}});
    open(MenuState::Chara_PictureBook);
    ASSERT_EQ(cellTags(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(piecesOf(content()->getChildByTag(2)), 3u);
    // Drawing the icon for ID 3 must not insert an entry, as a lookup with operator[] on a map
    // would, since that would change the number of entries.
    EXPECT_EQ(UserData::getInstance().getPictureBookData().count(3), 0u);
    EXPECT_NE(findNodeByText("入手数 2 / 図鑑解放数 4"), nullptr);
}

TEST_F(MenuPictureBookGridTest, EmptyBookHasNoCellAndCountsNothing) {
    open(MenuState::Chara_PictureBook);
    EXPECT_TRUE(cellTags().empty());
    EXPECT_NE(findNodeByText("入手数 0 / 図鑑解放数 0"), nullptr);
}

TEST_F(MenuPictureBookGridTest, ScrollingBuildsTheWindowAndTheSortSettingsStayUnsaved) {
    std::map<int, int> flags;
    for (int id = 1; id <= 40; ++id)
        flags[id] = id % 3;
    loadBook(flags);
    open(MenuState::Chara_PictureBook);
    const int rowsInView = static_cast<int>(contents()->getContentSize().height / 160);
    scrollToEnd();
    const std::vector<int> tags = cellTags();
    ASSERT_FALSE(tags.empty());
    // 40 entries give 39 cells, so the last tag is 38.
    EXPECT_EQ(tags.back(), 38);
    // Only cells near the view exist: the rows that fit, plus at most three more rows of three.
    EXPECT_LE(tags.size(), static_cast<size_t>(3 * rowsInView + 9));
    // Getting the default back shows that no sort setting was stored.
    EXPECT_EQ(UserData::getInstance().getInt("sort_type_chara", -1), -1);
}

}  // namespace
}  // namespace menu_scene_test
