/*
 * Checks the two list screens of the exchange: the banners that choose a category and the offers
 * in it. Master files and live offers are written before a list is opened, since entering is when
 * ended offers are erased and the rows are chosen and sorted. Rows are found by their index as
 * tag, and labels inside them by text or position. Running the clock afterwards changes the texts
 * of a row but does not remove it.
 */
#include <gtest/gtest.h>

#include "ExchangeTest.h"
#include "data/UserData.h"
#include "engine/Clock.h"
#include "engine/Label.h"
#include "engine/TextureCache.h"
#include "menu/growth/MenuState_Chara_Exchange.h"

#include <string>
#include <vector>

namespace menu_scene_test {
namespace {

// The first bytes of a PNG file of that size: enough for the engine to read its size.
std::string pngHeader(unsigned int width, unsigned int height) {
    // The lengths are given here and below because a string built from a plain literal ends at its
    // first zero byte.
    std::string bytes("\x89PNG\r\n\x1a\n", 8);
    bytes += std::string("\0\0\0\x0d", 4) + "IHDR";
    for (const unsigned int value : {width, height}) {
        // PNG stores numbers with the highest byte first: 580 becomes 0, 0, 2, 68.
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += static_cast<char>((value >> shift) & 0xff);
    }
    bytes += std::string("\x08\x06\0\0\0", 5);
    return bytes;
}

class ExchangeListTest : public ExchangeTest {
protected:
    // The cell of list row index; null when it is not built.
    engine::Node* cell(int index) const { return content()->getChildByTag(index); }
    // The label of cell row that is kLineGap below the title, and so on: by its text's start.
    engine::Label* labelStarting(int row, const std::string& start) const {
        engine::Node* node = cell(row);
        if (node == nullptr)
            return nullptr;
        for (engine::Node* child : node->getChildren()) {
            auto* label = dynamic_cast<engine::Label*>(child);
            // rfind from position 0 can only match at the start, which makes it a prefix test. The
            // first matching child is returned.
            if (label != nullptr && label->getString().rfind(start, 0) == 0)
                return label;
        }
        return nullptr;
    }
    // The deadline value: the label right of the caption.
    engine::Label* deadlineValue(int row) const {
        engine::Node* caption =
            cell(row)->getChildByName(MenuState_Chara_Exchange::kDeadlineCaptionName);
        for (engine::Node* child : cell(row)->getChildren()) {
            // The value has no name of its own, so it is known by standing on the caption's line,
            // further right.
            if (child != caption && child->getPositionY() == caption->getPositionY() &&
                child->getPositionX() > caption->getPositionX())
                return dynamic_cast<engine::Label*>(child);
        }
        return nullptr;
    }
    std::vector<std::string> titles() const {
        std::vector<std::string> shown;
        for (int tag : cellTags()) {
            for (engine::Node* child : cell(tag)->getChildren()) {
                // The title is the label at this fixed position in a cell; the titles come out in
                // the order of the cell tags.
                if (child->getPosition() == engine::Vec2(145, 154))
                    shown.push_back(textOf(child));
            }
        }
        return shown;
    }
};

TEST_F(ExchangeListTest, BannersInFileOrderSizedByTheFirstAndATapOpensItsOffers) {
    writeMaster("cat7.png", pngHeader(580, 150));
    writeMaster("cat3.png", pngHeader(580, 120));
    // The IDs are out of order to show that the file's order counts. Category 9 has no path and
    // gets no row.
    writeMaster("exchange_category.tsv", "id\tfile_path\n7\tcat7.png\n3\tcat3.png\n9\t\n");
    open(MenuState::Chara_ExchangeType);
    EXPECT_NE(findNodeByText("キャラ交換選択", titleBar()), nullptr);
    EXPECT_EQ(menu->getHeaderState(), MenuScene::HeaderState::Hidden);
    ASSERT_EQ(cellTags(), (std::vector<int>{0, 1}));
    EXPECT_EQ(cell(0)->getContentSize().height, 150);
    EXPECT_EQ(cell(1)->getContentSize().height, 120);
    // The step between rows is the first banner's height plus a gap of 20; the second's 120 plays
    // no part.
    EXPECT_EQ(cell(0)->getPositionY() - cell(1)->getPositionY(), 150 + 20);

    hold(centreOf(cell(1)), 1);
    runSeconds(1);
    // Row 1 is the second line of the file, category 3.
    EXPECT_EQ(menu->getSelectedExchangeCategory(), 3);
    EXPECT_EQ(menu->getState(), MenuState::Chara_Exchange);
}

TEST_F(ExchangeListTest, MissingBannerLeavesItsPlaceEmptyAndTheDefaultRowHeight) {
    // Only the banner's picture is missing: the title bar keeps its frame.
    addFrames({"mui000101_06.png"});
    // With placeholders on, the missing picture would be replaced and the gap could not be seen.
    engine::TextureCache::setPlaceholdersForMissingArt(false);
    writeMaster("cat3.png", pngHeader(580, 120));
    writeMaster("cat4.png", pngHeader(580, 120));
    writeMaster("exchange_category.tsv",
                "id\tfile_path\n7\tmissing.png\n3\tcat3.png\n4\tcat4.png\n");
    open(MenuState::Chara_ExchangeType);
    // Row 0 is not built, but the others keep their own indices and places.
    ASSERT_EQ(cellTags(), (std::vector<int>{1, 2}));
    // The first banner has no size to give, so the step falls back to a height of 168 plus the
    // gap.
    EXPECT_EQ(cell(1)->getPositionY() - cell(2)->getPositionY(), 168 + 20);
}

TEST_F(ExchangeListTest, EnteringErasesEndedOffersAndListsTheCategoryByExchangeID) {
    // 6 has no master rows; 5 is of another category; 4 ends now.
    writeOffers({{9, 1, 2, 0, 1, 100, {}},
                 {2, 1, 3, 0, 1, 100, {}},
                 {4, 1, 3, 0, 1, 100, {}},
                 {5, 2, 3, 0, 1, 100, {}}});
    // Offer 9 is given before 2, so file order and ID order differ.
    giveOffers({{9, 500, 0, 0, 1, 0, "nine"},
                {2, 500, 0, 0, 1, 0, "two"},
                {4, 0, 0, 0, 1, 0, "four"},
                {5, 500, 0, 0, 1, 0, "five"},
                {6, 500, 0, 0, 1, 0, "six"}});
    openList(1);
    EXPECT_EQ(titles(), (std::vector<std::string>{"two", "nine"}));
    // Erased from the player's data, not just left out of the list.
    EXPECT_EQ(UserData::getInstance().getExchangeData().count(4), 0u);
    EXPECT_EQ(menu->getSelectedCharaLv(), 0);
    restart();
    // Loading again from storage shows that the erasing was saved and that offer 9 survived it.
    UserData::getInstance().loadExchangeData();
    EXPECT_EQ(UserData::getInstance().getExchangeData().count(4), 0u);
    EXPECT_EQ(UserData::getInstance().getExchangeData().count(9), 1u);
}

TEST_F(ExchangeListTest, CellLinesFollowCountsDeadlineAndPeriod) {
    // Fixes the zone, so the dates do not depend on the machine that runs the test.
    engine::Clock::setTimeZone("UTC");
    writeOffers({{1, 1, 2, 0, 1, 100, {}},
                 {2, 1, 2, 0, 1, 100, {}},
                 {3, 1, 2, 0, 1, 100, {}},
                 {4, 1, 2, 0, 1, 100, {}},
                 {5, 1, 2, 0, 1, 100, {}}});
    const int threeDays = 3 * 86400;
    // The fields are ID, seconds left, maximum, used, start time and reset period. Offer 3 has
    // just over a day left and shows a date. Offer 4 has 86369 seconds, which is 23 hours 59
    // minutes 29 seconds, and shows a countdown. Offer 5 has 500 seconds, or 8 minutes 20.
    giveOffers({{1, threeDays, 5, 5, 1, 1},
                {2, threeDays, 0, 7, 0, 0},
                {3, 86400 + 30, 3, 1, 1, 2},
                {4, 86399 - 30, 3, 2, 1, 3},
                {5, 500, 3, 0, 0, 4}});
    openList(1);
    runFrames(1);
    const std::string date = MenuState_Chara_Exchange::getExitTimeString(
        static_cast<int>(engine::Clock::now()) + threeDays);
    const struct {
        int row;
        const char* count;
        engine::Color3B countColour;
        std::string deadline;
        bool noteShown;
        const char* note;
    } cases[] = {
        {0, "交換できません", engine::Color3B::RED, date, true, "※1日ごとに回数がリセット"},
        {1, "交換回数:無制限", engine::Color3B::WHITE, "無期限", false, ""},
        {2, "交換回数:あと2回まで", engine::Color3B::WHITE,
         MenuState_Chara_Exchange::getExitTimeString(static_cast<int>(engine::Clock::now()) +
                                                     86430),
         true, "※1週間ごとに回数がリセット"},
        {3, "交換回数:あと1回まで", engine::Color3B::WHITE, "あと残り23時間5", true,
         "※1ヶ月ごとに回数がリセット"},
        // start_time 0 changes the text only: the countdown follows end_time.
        {4, "交換回数:あと3回まで", engine::Color3B::WHITE, "あと残り08分", true, ""},
    };
    for (const auto& c : cases) {
        ASSERT_NE(cell(c.row), nullptr) << c.row;
        engine::Label* count = labelStarting(c.row, "交換");
        ASSERT_NE(count, nullptr) << c.row;
        EXPECT_EQ(count->getString(), c.count) << c.row;
        EXPECT_EQ(count->getColor(), c.countColour) << c.row;
        ASSERT_NE(deadlineValue(c.row), nullptr) << c.row;
        // Only the start is compared, because the last digits of a countdown move on while the
        // test runs.
        EXPECT_EQ(deadlineValue(c.row)->getString().rfind(c.deadline, 0), 0u)
            << c.row << ": " << deadlineValue(c.row)->getString();
        engine::Label* note = labelStarting(c.row, "※1");
        // Where no note text is expected, the label is not checked at all.
        if (c.note[0] != '\0') {
            ASSERT_NE(note, nullptr) << c.row;
            EXPECT_EQ(note->getString(), c.note) << c.row;
            EXPECT_EQ(note->isVisible(), c.noteShown) << c.row;
        }
        EXPECT_NE(findNodeByText("必要キャラ:キャラA×2", cell(c.row)), nullptr) << c.row;
    }
}

TEST_F(ExchangeListTest, CountdownReachingZeroTurnsRedAndTheOfferStays) {
    writeOffers({{1, 1, 3, 0, 1, 100, {}}});
    giveOffers({{1, 5}});
    openList(1);
    runFrames(1);
    // With at most five seconds left the number is padded to two digits, so it starts with 0
    // whichever second is showing.
    EXPECT_EQ(deadlineValue(0)->getString().rfind("あと残り0", 0), 0u);
    // One second more than the offer had, so the end has surely passed.
    runSeconds(6);
    EXPECT_EQ(deadlineValue(0)->getString(), "終了しました");
    EXPECT_EQ(deadlineValue(0)->getColor(), engine::Color3B::RED);
    EXPECT_EQ(cell(0)->getChildByName(MenuState_Chara_Exchange::kDeadlineCaptionName)->getColor(),
              engine::Color3B::RED);
    // Ended offers are erased on entering the list; one that ends while the list is open keeps its
    // row.
    EXPECT_EQ(cellTags(), (std::vector<int>{0}));
}

TEST_F(ExchangeListTest, ButtonOpensDetailsOfExhaustedOffersAndTheRowReactsToNoTap) {
    writeOffers({{8, 1, 3, 0, 1, 100, {}}});
    // All five exchanges are used, yet the details must still open.
    giveOffers({{8, 500, 5, 5}});
    openList(1);
    // A tap on the row beside the button, which has to do nothing.
    hold(centreOf(labelStarting(0, "交換できません")), 1);
    runSeconds(1);
    EXPECT_EQ(menu->getState(), MenuState::Chara_Exchange);
    ASSERT_TRUE(tapText("交換確認", cell(0)));
    runSeconds(1);
    EXPECT_EQ(menu->getSelectedExchangeID(), 8);
    EXPECT_EQ(menu->getState(), MenuState::Chara_Exchange_Info);
}

TEST_F(ExchangeListTest, TimeStringsAndTheLocalDate) {
    // The two largest units are shown and the rest is cut: 90061 seconds are 1 day, 1 hour, 1
    // minute and 1 second, and the last two are dropped. Exactly one day counts as a day, 0 still
    // shows a time, and only a negative value means ended.
    const struct {
        int seconds;
        const char* text;
    } cases[] = {{90061, "残り 1日と01時間"},
                 {86400, "残り 1日と00時間"},
                 {3661, "残り01時間01分"},
                 {3599, "残り59分59秒"},
                 {59, "残り59秒"},
                 {0, "残り00秒"},
                 {-1, "終了"}};
    for (const auto& c : cases)
        EXPECT_EQ(MenuState_Chara_Exchange::getTimeString(c.seconds), c.text) << c.seconds;

    // 2024-03-01 15:30 UTC is already the 2nd in Tokyo.
    const int moment = 1709307000;
    engine::Clock::setTimeZone("UTC");
    EXPECT_EQ(MenuState_Chara_Exchange::getExitTimeString(moment), "2024年03月01日");
    // Tokyo is nine hours ahead, so 15:30 becomes 00:30 of the next day.
    engine::Clock::setTimeZone("Asia/Tokyo");
    EXPECT_EQ(MenuState_Chara_Exchange::getExitTimeString(moment), "2024年03月02日");
    engine::Clock::setTimeZone("");
}

}  // namespace
}  // namespace menu_scene_test
