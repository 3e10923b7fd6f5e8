/*
 * Checks the arithmetic and text rules of the login bonus sheet without building a screen. Tables
 * of cases drive calls into LoginBonusSheetLayout: a cell count goes through gridFor, and the
 * resulting Grid feeds the cell offsets, the title rule and the delays. Two helpers build sheets
 * and greeting rows for the lookups of tomorrow's cell and the day's greeting. The rest covers
 * text filling, the countdown line and what a tap does in each step.
 */
#include <gtest/gtest.h>

#include "json/Json.h"
#include "menu/home/LoginBonusSheetLayout.h"

#include <string>
#include <vector>

namespace {

using Layout = LoginBonusSheetLayout;
using Json = json11::Json;

// Width is columns times cell plus gap, plus 80 for the 135 cells or 30 for smaller ones; height
// is rows times the same step, plus 105 or 55. Seven cells give 4 x 135 + 30 = 570 by 2 x 135 + 55
// = 325. 31 cells still wrap, while 32 fall into a single row.
TEST(LoginBonusSheetLayoutTest, GridFollowsTheCellCount) {
    struct Case {
        int count;
        float size, gap;
        int columns, rows;
        float width, height;
        bool title;
    } cases[] = {
        {1, 135, 30, 1, 1, 245, 270, false},    {2, 135, 30, 2, 1, 410, 270, false},
        {3, 135, 30, 3, 1, 575, 270, false},    {4, 115, 20, 4, 1, 570, 190, false},
        {5, 115, 20, 4, 2, 570, 325, false},    {7, 115, 20, 4, 2, 570, 325, true},
        {8, 115, 20, 4, 2, 570, 325, false},    {9, 100, 20, 5, 2, 630, 295, true},
        {10, 100, 20, 5, 2, 630, 295, false},   {31, 100, 20, 5, 7, 630, 895, true},
        {32, 100, 20, 32, 1, 3870, 175, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        const Layout::Grid grid = Layout::gridFor(c.count);
        EXPECT_EQ(grid.cellSize, c.size);
        EXPECT_EQ(grid.gap, c.gap);
        EXPECT_EQ(grid.columns, c.columns);
        EXPECT_EQ(grid.rows, c.rows);
        EXPECT_FLOAT_EQ(grid.width, c.width);
        EXPECT_FLOAT_EQ(grid.height, c.height);
        // Seven and eight cells share all six values above yet differ here, so the grid has to
        // carry something more for showsTitle to tell them apart.
        EXPECT_EQ(Layout::showsTitle(grid), c.title);
    }
}

// Indexes run left to right, then down: cell 6 of 7 is the third in the second row. Half units
// become whole ones, but not in one direction: two columns turn -82.5 and 82.5 into -83 and 82,
// four turn -202.5 and 202.5 into -202 and 203.
TEST(LoginBonusSheetLayoutTest, CellsStandOffTheFrameCentreByColumnsAndRow) {
    struct Case {
        int count, index;
        float x, y;
    } cases[] = {
        {1, 0, 0, -20},
        {2, 0, -83, -20},
        {2, 1, 82, -20},
        {3, 0, -165, -20},
        {3, 2, 165, -20},
        {4, 0, -202, -20},
        {4, 3, 203, -20},
        {5, 4, -202, -88},
        {7, 0, -202, 47},
        {7, 3, 203, 47},
        {7, 6, 68, -88},
        {12, 0, -240, 100},
        {12, 11, -120, -140},
        // Four rows run below the frame's centre by a row more than they rise above it.
        {16, 15, -240, -260},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " cells, cell " + std::to_string(c.index));
        const auto offset = Layout::cellOffset(Layout::gridFor(c.count), c.index);
        ASSERT_TRUE(offset.has_value());
        EXPECT_FLOAT_EQ(offset->first, c.x);
        EXPECT_FLOAT_EQ(offset->second, c.y);
    }
    // The single row of 32 has no offset to give, even for an index below its count, so callers
    // must handle an empty result.
    EXPECT_FALSE(Layout::cellOffset(Layout::gridFor(32), 5).has_value());
}

// With one cell the balloon is due at 13/30, before the stamp at 27/30; with 7 or 10 cells it
// comes after. Code using both delays can't assume one order.
TEST(LoginBonusSheetLayoutTest, TimelineScalesWithTheGrid) {
    struct Case {
        int count;
        float stamp, balloon;
    } cases[] = {
        {1, 0.9f, 13.0f / 30},
        {7, 1.6f, 104.0f / 30},
        {10, 54.0f / 30, 130.0f / 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        const Layout::Grid grid = Layout::gridFor(c.count);
        EXPECT_FLOAT_EQ(Layout::stampDelay(grid), c.stamp);
        EXPECT_FLOAT_EQ(Layout::balloonDelay(grid), c.balloon);
    }
    EXPECT_FLOAT_EQ(Layout::cellDelay(0), 1.0f / 3);
    EXPECT_FLOAT_EQ(Layout::cellDelay(6), 22.0f / 30);
}

// Counts run 10, 20, 30, so a test can tell which cell came back even where two share a type.
LoginSheetData sheetOf(int id, int position, const std::vector<int>& cellTypes) {
    Json::array cells;
    for (size_t k = 0; k < cellTypes.size(); ++k)
        cells.push_back(
            Json::object{{"type", cellTypes[k]}, {"count", static_cast<int>(k + 1) * 10}});
    LoginSheetData sheet;
    sheet.inputData(Json::object{{"id", id}, {"position", position}, {"sheet_data", cells}});
    return sheet;
}

// The position doubles as the zero-based index of tomorrow's cell: 1 gives the second cell, type 3
// and count 20. A position equal to the cell count, here 3, moves on to the following sheet's
// first cell. Other positions outside the sheet, or no following sheet, give type and count 0.
TEST(LoginBonusSheetLayoutTest, TomorrowIsTheNextCellOrTheFollowingSheetsFirst) {
    struct Case {
        const char* what;
        int position;
        bool following;
        int type, count;
    } cases[] = {
        {"middle of the sheet", 1, true, 3, 20},
        {"first day unreached", 0, true, 2, 10},
        {"last day", 3, true, 1, 10},
        {"last day, no following sheet", 3, false, 0, 0},
        {"past the end", 4, true, 0, 0},
        {"negative", -1, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoginBonusInfo::LoginTotalData total;
        total.sheet = sheetOf(7, c.position, {2, 3, 2});
        if (c.following)
            total.nextSheet = sheetOf(8, 0, {1, 2});
        const LoginSheetData::ContentsData cell = Layout::tomorrowCell(total);
        EXPECT_EQ(cell.type, c.type);
        EXPECT_EQ(cell.count, c.count);
    }
}

LoginSerifData greetingRow(int sheetID, int number, const std::string& text) {
    std::map<std::string, int> columns{{"sheet_id", 0}, {"number", 1}, {"text", 2}};
    LoginSerifData row;
    row.load(columns, {std::to_string(sheetID), std::to_string(number), text});
    return row;
}

// A row matches on both the sheet's id and its position. The third row repeats the first one's key
// and sits at index 2, the day asked for, so a lookup by list place would return the wrong text.
TEST(LoginBonusSheetLayoutTest, GreetingOfASheetIsTheFirstRowOfItsIdAndDay) {
    const std::vector<LoginSerifData> greetings = {greetingRow(7, 2, "seven day two"),
                                                   greetingRow(8, 5, "eight day five"),
                                                   greetingRow(7, 2, "seven again")};
    const LoginSerifData* found = Layout::greetingOf(greetings, sheetOf(7, 2, {2}));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->getText(), "seven day two");
    found = Layout::greetingOf(greetings, sheetOf(8, 5, {2}));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->getText(), "eight day five");
    // A sheet without a row for its day has none, whatever stands at its place in the list.
    EXPECT_EQ(Layout::greetingOf(greetings, sheetOf(8, 4, {2})), nullptr);
    EXPECT_EQ(Layout::greetingOf({}, sheetOf(7, 2, {2})), nullptr);
}

// Type 1 offers the placeholders only the name found by itemID; types 2 and 3 offer a label, the
// count and a counting word, in that order. Types 0 and 4 blank the whole greeting. In the last
// row %d stays, while %% comes out as one %.
TEST(LoginBonusSheetLayoutTest, GreetingIsFilledByTomorrowsReward) {
    struct Case {
        const char* text;
        int type, count, itemID;
        const char* expected;
    } cases[] = {
        {"明日は%sだよ", 1, 0, 31, "明日はミア31だよ"},
        {"明日は%s%s%s", 2, 50, 0, "明日はジェム50個"},
        {"明日は%s%s%s", 3, 1200, 0, "明日はコイン1200枚"},
        {"また明日", 2, 50, 0, "また明日"},
        {"明日は%s", 0, 50, 0, ""},
        {"明日は%s", 4, 50, 0, ""},
        // A placeholder without a value stays empty; other sequences stand as they are.
        {"%sと%s", 1, 0, 31, "ミア31と"},
        {"%s %d%%", 1, 0, 31, "ミア31 %d%"},
    };
    const auto nameOf = [](int32_t id) { return "ミア" + std::to_string(id); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LoginSheetData::ContentsData cell;
        cell.type = c.type;
        cell.count = c.count;
        cell.itemID = c.itemID;
        EXPECT_EQ(Layout::greeting(c.text, cell, nameOf), c.expected);
    }
    // A name is a value, never a pattern.
    LoginSheetData::ContentsData chara;
    chara.type = 1;
    EXPECT_EQ(Layout::greeting("%sだよ", chara, [](int32_t) { return std::string("%s%n"); }),
              "%s%nだよ");
}

// The remainder of loginDay by 30 picks the text: 0 takes text2 with the name, otherwise text1
// gets 30 minus the remainder, so 61 leaves 1 and gives 29. If the chosen text has no placeholder,
// as with "x", even the leading break is dropped.
TEST(LoginBonusSheetLayoutTest, BonusLineCountsDaysToTheNextThirtieth) {
    struct Case {
        int loginDay;
        const char* text1;
        const char* text2;
        const char* expected;
    } cases[] = {
        {60, "あと%s日で%s", "今日は%s", "<br>今日はミア"},
        {61, "あと%s日で%s", "今日は%s", "<br>あと29日でミア"},
        {89, "あと%s日で%s", "今日は%s", "<br>あと1日でミア"},
        {0, "あと%s日で%s", "今日は%s", "<br>今日はミア"},
        {60, "あと%s日で%s", "x", ""},
        {61, "", "今日は%s", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loginDay);
        EXPECT_EQ(Layout::bonusLine(c.loginDay, c.text1, c.text2, "ミア"), c.expected);
    }
}

// The animating flag matters only in Shown, where one tap ends the animation and the next closes.
// A tap while Closing yields Close again, so the caller may receive that effect more than once.
TEST(LoginBonusSheetLayoutTest, TapsMoveThroughTheSheetsSteps) {
    using Step = Layout::Step;
    using Effect = Layout::TapEffect;
    struct Case {
        Step step;
        bool animating;
        Step next;
        Effect effect;
    } cases[] = {
        {Step::Appearing, true, Step::Shown, Effect::FinishPopIn},
        {Step::Appearing, false, Step::Shown, Effect::FinishPopIn},
        {Step::Shown, true, Step::Shown, Effect::SkipWindowAnimation},
        {Step::Shown, false, Step::Closing, Effect::Close},
        {Step::Closing, true, Step::Closing, Effect::Close},
    };
    for (const Case& c : cases) {
        const Layout::Tap tap = Layout::tap(c.step, c.animating);
        EXPECT_EQ(tap.next, c.next);
        EXPECT_EQ(tap.effect, c.effect);
    }
}

}  // namespace
