/*
 * Checks how a schedule table and a table of speech lines turn into one row to show and one
 * opening line. The fixture writes both tables, reloads the shared FooterCharaList, pins the clock
 * and asks for a row, so the list, the clock, the scripted draws and UserData are state that these
 * tests work through. The tables must be written before load(), and draws scripted before the call
 * that uses them. Case tables cover matching, choosing, the once-only flag and the opening line;
 * the single tests follow changes over several calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/UserData.h"
#include "engine/Clock.h"
#include "framework/Math.h"
#include "framework/TimeUtils.h"
#include "menu/FooterCharaList.h"
#include "support/ScreenTest.h"

namespace {

// The column order here has to agree with configLine(), which writes its fields by position.
constexpr const char* kConfigHeader =
    "id\tchara_id\tscene\tstart_date\tend_date\tweek\tstart_time\tend_time\tpriority\tweight\t"
    "banner_id\tlink_type\tlink\tonce_flag\n";
constexpr const char* kSerifHeader = "id\tconfig_id\tfirst_flag\tweight\tnext_id\ttext\n";

// One schedule row; the dates cover December 2016 and every hour of the day unless changed.
struct Row {
    // Rows are filled by position, so the fields that cases change most come first and the dates
    // last. {1, 1, 7} sets id, scene and week and leaves the rest at the defaults; moving a field
    // would silently change the meaning of the case tables.
    int id;
    int scene = 1;
    int week = 0;
    const char* startTime = "00:00";
    const char* endTime = "23:59";
    int priority = 0;
    int weight = 1;
    int once = 0;
    const char* startDate = "2016/12/01 00:00";
    const char* endDate = "2016/12/31 23:59";
};

// Follows the columns of kConfigHeader, not the order of Row, where the dates come last. Character
// 7, no banner and link type 0 are fixed; the empty link leaves two tabs side by side, and
// dropping one would shift once_flag into the link column.
std::string configLine(const Row& row) {
    return std::to_string(row.id) + "\t7\t" + std::to_string(row.scene) + "\t" + row.startDate +
           "\t" + row.endDate + "\t" + std::to_string(row.week) + "\t" + row.startTime + "\t" +
           row.endTime + "\t" + std::to_string(row.priority) + "\t" + std::to_string(row.weight) +
           "\t0\t0\t\t" + std::to_string(row.once) + "\n";
}

// Local time in the test's zone (Asia/Tokyo).
time_t at(const std::string& local) {
    return vlt::TimeUtils::convertToTimestamp(local);
}

class FooterCharaListTest : public testing_support::ScreenTest {
protected:
    // With no serifs the second table still gets its header, so it exists but holds no lines. The
    // list only sees the new text after load(), hence the call at the end.
    void writeRows(const std::vector<Row>& rows, const std::string& serifs = "") {
        std::string text = kConfigHeader;
        for (const Row& row : rows)
            text += configLine(row);
        writeMaster("footer_chara_config.tsv", text);
        writeMaster("footer_chara_serif.tsv", kSerifHeader + serifs);
        FooterCharaList::getInstance().load();
    }
    // Turns "no row" into 0, so test rows need IDs other than 0. The call is more than a lookup:
    // for a once-only row the lottery can rewrite the stored flag, and the clock stays at the
    // given time afterwards.
    static int chosenAt(time_t now, int scene = 1) {
        engine::Clock::setNow(now);
        FooterCharaConfig* config = FooterCharaList::getInstance().lotteryConfig(scene);
        return config != nullptr ? config->getID() : 0;
    }
    // Queues the results of the coming random draws in order, which makes a weighted choice
    // repeatable. Tests compare scriptedDrawsLeft() with 0 afterwards to see that the queued draws
    // were really taken.
    static void scriptDraws(const std::vector<double>& draws) {
        vlt::Singleton<vlt::Math>::getInstance().scriptDraws(draws);
    }
};

struct ConditionCase {
    const char* name;
    Row row;
    const char* moment;
    bool matches;
};

class FooterCharaConditionTest : public FooterCharaListTest,
                                 public testing::WithParamInterface<ConditionCase> {};

// 2016-12-04 is a Sunday, 2016-12-05 a Monday.
TEST_P(FooterCharaConditionTest, DatesWeekdayAndDailyWindow) {
    const ConditionCase& c = GetParam();
    writeRows({c.row});
    // Asks the row itself instead of the lottery, so scene, priority, weight and the once-only
    // flag have no say in the result.
    const FooterCharaConfig* config = FooterCharaList::getInstance().getConfigFromID(c.row.id);
    EXPECT_EQ(config->isConditionMatch(static_cast<long>(at(c.moment))), c.matches);
}

// The end time counts to the end of its minute: "10:59" matches at 10:59:59 but not at 11:00:00,
// and a bare "11" still matches at 11:00:30. The end date has no such minute: 23:59:00 matches,
// 23:59:01 does not. Week 0 checks the daily window alone, 1 to 7 ask for the weekday as well (7
// is Sunday), larger values never match, and a negative week skips the window but not the dates. A
// window from 22:00 to 02:00 does not wrap over midnight.
INSTANTIATE_TEST_SUITE_P(
    Cases, FooterCharaConditionTest,
    testing::Values(
        ConditionCase{"WindowStart", {1, 1, 0, "10:00", "10:59"}, "2016-12-05 10:00:00", true},
        ConditionCase{"WindowLastSecond", {1, 1, 0, "10:00", "10:59"}, "2016-12-05 10:59:59", true},
        ConditionCase{"AfterWindow", {1, 1, 0, "10:00", "10:59"}, "2016-12-05 11:00:00", false},
        ConditionCase{"BeforeWindow", {1, 1, 0, "10:00", "10:59"}, "2016-12-05 09:59:59", false},
        ConditionCase{"LastMinuteOfDay", {1, 1, 0, "00:00", "23:59"}, "2016-12-05 23:59:30", true},
        ConditionCase{"Midnight", {1, 1, 0, "00:00", "23:59"}, "2016-12-06 00:00:00", true},
        ConditionCase{"HourOnly", {1, 1, 0, "10", "11"}, "2016-12-05 11:00:30", true},
        ConditionCase{
            "EndBeforeStartOnTheClock", {1, 1, 0, "22:00", "02:00"}, "2016-12-05 23:00:00", false},
        ConditionCase{"SundayOnSunday", {1, 1, 7}, "2016-12-04 12:00:00", true},
        ConditionCase{"SundayOnMonday", {1, 1, 7}, "2016-12-05 12:00:00", false},
        ConditionCase{"MondayOnMonday", {1, 1, 1, "10:00", "11:00"}, "2016-12-05 10:30:00", true},
        ConditionCase{
            "MondayOutsideWindow", {1, 1, 1, "10:00", "11:00"}, "2016-12-05 12:00:00", false},
        ConditionCase{"WeekAboveSevenNever", {1, 1, 8}, "2016-12-04 12:00:00", false},
        ConditionCase{
            "NegativeWeekIgnoresWindow", {1, 1, -1, "10:00", "10:59"}, "2016-12-05 03:00:00", true},
        ConditionCase{"AtStartDate", {1, 1, -1}, "2016-12-01 00:00:00", true},
        ConditionCase{"BeforeStartDate", {1, 1, -1}, "2016-11-30 23:59:59", false},
        ConditionCase{"AtEndDate", {1, 1, -1}, "2016-12-31 23:59:00", true},
        ConditionCase{"AfterEndDate", {1, 1, -1}, "2016-12-31 23:59:01", false},
        ConditionCase{"EmptyEndDateNever",
                      {1, 1, -1, "00:00", "23:59", 0, 1, 0, "2016/12/01 00:00", ""},
                      "2016-12-05 12:00:00",
                      false},
        ConditionCase{"EmptyStartDateNoLowerBound",
                      {1, 1, -1, "00:00", "23:59", 0, 1, 0, "", "2016/12/31 23:59"},
                      "2001-01-01 12:00:00",
                      true}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty list of draws marks a case that has to be settled without chance; chosen is 0 when no
// row may show.
struct ChoiceCase {
    const char* name;
    std::vector<Row> rows;
    std::vector<double> draws;
    int chosen;
};

class FooterCharaChoiceTest : public FooterCharaListTest,
                              public testing::WithParamInterface<ChoiceCase> {};

// Only the rows of the highest priority enter the draw, which counts from 1 up to the sum of their
// weights. With weights 1 and 3, a draw of 1 falls on the first row, and 2 or 4 on the second.
// With 2, 0 and 2, a draw of 3 passes the middle row and lands on the third. If all weights are 0
// the lowest ID wins, even when its row stands later in the table.
TEST_P(FooterCharaChoiceTest, HighestPriorityThenWeightedDraw) {
    const ChoiceCase& c = GetParam();
    writeRows(c.rows);
    scriptDraws(c.draws);
    EXPECT_EQ(chosenAt(at("2016-12-05 12:00:00")), c.chosen);
    // A value left over would mean the choice was made without the draw the case expects.
    EXPECT_EQ(vlt::Singleton<vlt::Math>::getInstance().scriptedDrawsLeft(), 0u);
}

// Row fields: id, scene, week, start time, end time, priority, weight.
INSTANTIATE_TEST_SUITE_P(
    Cases, FooterCharaChoiceTest,
    testing::Values(
        ChoiceCase{"HigherPriorityOnly",
                   {{1, 1, 0, "00:00", "23:59", 5, 1}, {2, 1, 0, "00:00", "23:59", 3, 9}},
                   {},
                   1},
        ChoiceCase{"HigherPriorityLater",
                   {{1, 1, 0, "00:00", "23:59", 3, 9}, {2, 1, 0, "00:00", "23:59", 5, 1}},
                   {},
                   2},
        ChoiceCase{"DrawOfOneFallsOnTheFirst",
                   {{1, 1, 0, "00:00", "23:59", 5, 1}, {2, 1, 0, "00:00", "23:59", 5, 3}},
                   {1},
                   1},
        ChoiceCase{"DrawOfTwoFallsOnTheSecond",
                   {{1, 1, 0, "00:00", "23:59", 5, 1}, {2, 1, 0, "00:00", "23:59", 5, 3}},
                   {2},
                   2},
        ChoiceCase{"DrawOfTotalFallsOnTheLast",
                   {{1, 1, 0, "00:00", "23:59", 5, 1}, {2, 1, 0, "00:00", "23:59", 5, 3}},
                   {4},
                   2},
        ChoiceCase{"WeightZeroIsSkippedInTheDraw",
                   {{1, 1, 0, "00:00", "23:59", 0, 2},
                    {2, 1, 0, "00:00", "23:59", 0, 0},
                    {3, 1, 0, "00:00", "23:59", 0, 2}},
                   {3},
                   3},
        ChoiceCase{"AllWeightsZeroTakeTheLowestID",
                   {{4, 1, 0, "00:00", "23:59", 0, 0}, {2, 1, 0, "00:00", "23:59", 0, 0}},
                   {},
                   2},
        ChoiceCase{"OneCandidateWhateverItsWeight", {{3, 1, 0, "00:00", "23:59", 0, 0}}, {}, 3},
        ChoiceCase{"NegativePriorityNeverShows", {{1, 1, 0, "00:00", "23:59", -1, 5}}, {}, 0},
        ChoiceCase{"OtherScenesDoNotCompete",
                   {{1, 2, 0, "00:00", "23:59", 9, 1}, {2, 1, 0, "00:00", "23:59", 0, 1}},
                   {},
                   2},
        ChoiceCase{"UnmatchedRowsDoNotCompete",
                   {{1, 1, 0, "13:00", "14:00", 9, 1}, {2, 1, 0, "00:00", "23:59", 0, 1}},
                   {},
                   2},
        ChoiceCase{"NoRowOfTheScene", {{1, 2}}, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Loading without any tables must succeed and end in an empty list, not in a failure.
TEST_F(FooterCharaListTest, MissingFilesLeaveNoRowToShow) {
    FooterCharaList::getInstance().load();
    EXPECT_EQ(chosenAt(at("2016-12-05 12:00:00")), 0);
}

TEST_F(FooterCharaListTest, OnceOnlyRowWaitsForTheEndOfItsWindow) {
    // Row 1 shows once per window 10:00 to 12:00; row 2 is the everyday fallback.
    writeRows({{1, 1, 0, "10:00", "12:00", 5, 1, 1}, {2, 1, 0, "00:00", "23:59", 0, 1}});
    // The key is spelled out in the check below because it names data already saved for players:
    // another spelling would lose their flags.
    const std::string key = FooterCharaList::onceFlagKey(1);
    EXPECT_EQ(key, "footer_chara_show_flag_1");
    ASSERT_EQ(chosenAt(at("2016-12-05 10:15:00")), 1);
    // Drawing the row writes nothing; showing its first line does.
    EXPECT_EQ(UserData::getInstance().getString(key, ""), "");
    // Stands in for the footer widget, which stores "true," and the time when it shows the row's
    // first line. The time matters, since the lottery works out from it which window the showing
    // belonged to.
    UserData::getInstance().setString(key, "true," + std::to_string(at("2016-12-05 10:15:00")));

    // At 11:30 row 1 still matches and has priority 5 against 0, so only the stored flag can let
    // row 2 win. The end itself, 12:00:00, still holds row 1 back.
    EXPECT_EQ(chosenAt(at("2016-12-05 11:30:00")), 2);
    EXPECT_EQ(chosenAt(at("2016-12-05 12:00:00")), 2);
    // Being held back must leave the record as shown; otherwise the next lottery would offer the
    // row again inside the same window.
    EXPECT_EQ(UserData::getInstance().getString(key, "").substr(0, 4), "true");

    const time_t after = at("2016-12-05 12:00:01");
    // Offered again, and the record says so; 12:00:01 still lies in the window (12:00:59).
    EXPECT_EQ(chosenAt(after), 1);
    // The release stores the time of the lottery, 12:00:01, and not the time of the showing,
    // 10:15:00.
    const std::string released = "false," + std::to_string(after);
    EXPECT_EQ(UserData::getInstance().getString(key, ""), released);
    EXPECT_NE(stored("local_json").find(released), std::string::npos);
}

// The flag is a template: <shown> stands for the time of the showing, which is only known as a
// number once at() has converted it.
struct OnceFlagCase {
    const char* name;
    const char* flag;
    bool offered;
};

class FooterCharaOnceFlagTest : public FooterCharaListTest,
                                public testing::WithParamInterface<OnceFlagCase> {};

TEST_P(FooterCharaOnceFlagTest, StoredFlagDecidesWithinTheWindow) {
    const OnceFlagCase& c = GetParam();
    // There is no fallback row here, so a held-back row 1 reads as 0.
    writeRows({{1, 1, 0, "10:00", "12:00", 0, 1, 1}});
    std::string flag = c.flag;
    const std::string moment = "<shown>";
    // Flags without the placeholder are stored unchanged.
    if (const size_t place = flag.find(moment); place != std::string::npos)
        flag.replace(place, moment.size(), std::to_string(at("2016-12-05 10:15:00")));
    UserData::getInstance().setString(FooterCharaList::onceFlagKey(1), flag);
    EXPECT_EQ(chosenAt(at("2016-12-05 11:00:00")), c.offered ? 1 : 0);
    // A flag that does not hold the row back stays as it was.
    if (c.offered) {
        EXPECT_EQ(UserData::getInstance().getString(FooterCharaList::onceFlagKey(1), ""), flag);
    }
}

// Both "false" and "0" before the comma count as released; only the shown flag holds the row back
// at 11:00, 45 minutes after the showing.
INSTANTIATE_TEST_SUITE_P(Cases, FooterCharaOnceFlagTest,
                         testing::Values(OnceFlagCase{"NotYetShown", "", true},
                                         OnceFlagCase{"Released", "false,<shown>", true},
                                         OnceFlagCase{"ReleasedAsZero", "0,<shown>", true},
                                         OnceFlagCase{"ShownToday", "true,<shown>", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A shown flag without its time counts from 1970: that window ended long ago.
TEST_F(FooterCharaListTest, ShownFlagWithoutTimeIsReleased) {
    writeRows({{1, 1, 0, "10:00", "12:00", 0, 1, 1}});
    UserData::getInstance().setString(FooterCharaList::onceFlagKey(1), "true");
    // The time lies inside today's window on purpose: what releases the row is the age of the
    // record, not the end of today's window.
    const time_t now = at("2016-12-05 11:00:00");
    EXPECT_EQ(chosenAt(now), 1);
    EXPECT_EQ(UserData::getInstance().getString(FooterCharaList::onceFlagKey(1), ""),
              "false," + std::to_string(now));
}

// Describes the lines of a single row and the one expected to open the talk; first is 0 when there
// should be none.
struct SerifCase {
    const char* name;
    // Lines of row 1: id, first_flag, weight.
    std::vector<std::vector<int>> lines;
    std::vector<double> draws;
    int first;
};

class FooterCharaFirstSerifTest : public FooterCharaListTest,
                                  public testing::WithParamInterface<SerifCase> {};

TEST_P(FooterCharaFirstSerifTest, OpeningLine) {
    const SerifCase& c = GetParam();
    std::string serifs;
    // Each text repeats the ID of its line, so the checks below can tell that ID and text come
    // from the same record. The 1 after the ID ties the line to row 1, and the 0 before the text
    // means no next line.
    for (const std::vector<int>& line : c.lines)
        serifs += std::to_string(line[0]) + "\t1\t" + std::to_string(line[1]) + "\t" +
                  std::to_string(line[2]) + "\t0\tline " + std::to_string(line[0]) + "\n";
    writeRows({{1}}, serifs);
    scriptDraws(c.draws);
    SerifData* first = FooterCharaList::getInstance().getConfigFromID(1)->getFirstSerif();
    EXPECT_EQ(first != nullptr ? first->getID() : 0, c.first);
    if (first != nullptr) {
        EXPECT_EQ(first->getText(), "line " + std::to_string(c.first));
    }
    EXPECT_EQ(vlt::Singleton<vlt::Math>::getInstance().scriptedDrawsLeft(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FooterCharaFirstSerifTest,
    testing::Values(
        SerifCase{"OnlyFirstLineEvenOfWeightZero", {{1, 0, 5}, {2, 1, 0}}, {}, 2},
        SerifCase{"FirstLinesDrawnByWeight", {{1, 1, 1}, {2, 1, 0}, {3, 1, 3}, {4, 0, 9}}, {2}, 3},
        SerifCase{"FirstLinesDrawOfOne", {{1, 1, 1}, {3, 1, 3}}, {1}, 1},
        SerifCase{"NoFirstLineDrawsFreely", {{1, 0, 0}, {2, 0, 2}, {3, 0, 2}}, {3}, 3},
        SerifCase{"FirstLinesOfWeightZeroDrawFreely", {{1, 1, 0}, {2, 1, 0}, {3, 0, 1}}, {1}, 3},
        SerifCase{"NothingToSay", {{1, 1, 0}, {2, 1, 0}, {3, 0, 0}}, {}, 0},
        SerifCase{"NoLines", {}, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FooterCharaListTest, FreeDrawNeverTakesLinesOfWeightZero) {
    writeRows({{1}}, "1\t1\t1\t0\t2\tfirst\n2\t1\t0\t0\t0\tsecond\n3\t1\t0\t4\t0\tthird\n");
    FooterCharaConfig* config = FooterCharaList::getInstance().getConfigFromID(1);
    scriptDraws({1, 4});
    EXPECT_EQ(config->lotterySerif()->getID(), 3);
    EXPECT_EQ(config->lotterySerif()->getID(), 3);
    // Weight 0 lines are reached through a next ID.
    EXPECT_EQ(config->getSerifFromID(config->getSerifFromID(1)->getNextID())->getText(), "second");
}

TEST_F(FooterCharaListTest, LoadKeepsLinesWithTheirRowsAndReloadsWhole) {
    // Line IDs count per row: ID 1 appears under rows 1 and 2 without a clash. Within row 2 it
    // appears twice, and the later text wins. The lines of row 1 must end up with its second
    // entry, the one of scene 4.
    writeRows({{1}, {2, 3}, {1, 4}},
              "1\t1\t1\t1\t2\tfirst of 1\n2\t1\t0\t0\t0\tsecond of 1\n"
              "1\t9\t1\t1\t0\tno such row\n1\t2\t1\t1\t0\tfirst of 2\n1\t2\t1\t1\t0\tagain\n");
    FooterCharaList& list = FooterCharaList::getInstance();
    // The later row of id 1 replaced the earlier one.
    EXPECT_EQ(list.getConfigFromID(1)->getScene(), 4);
    EXPECT_EQ(list.getConfigFromID(1)->getSerifFromID(2)->getText(), "second of 1");
    EXPECT_EQ(list.getConfigFromID(2)->getSerifFromID(1)->getText(), "again");
    // The line for row 9 is dropped because no such row exists. The lookups still return objects
    // that can be read, so the chained call works and gives an empty text.
    EXPECT_EQ(list.getConfigFromID(9)->getSerifFromID(1)->getText(), "");

    // A second load of the same files has to give the same result, with the lines attached to
    // their rows again.
    list.load();
    EXPECT_EQ(list.getConfigFromID(1)->getFirstSerif()->getText(), "first of 1");
    EXPECT_EQ(list.getConfigFromID(2)->getFirstSerif()->getText(), "again");
    // An id without a row reads as an empty row, which never qualifies.
    EXPECT_EQ(list.getConfigFromID(9)->getFirstSerif(), nullptr);
    // Scene 0 is asked for after the lookups of ID 9, so an empty row left in the list by them
    // would show up here.
    EXPECT_EQ(chosenAt(at("2016-12-05 12:00:00"), 0), 0);
}

}  // namespace
