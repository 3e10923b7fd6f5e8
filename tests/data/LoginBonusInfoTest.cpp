/*
 * Checks the login bonus state, which is filled in two steps. updateData() takes the sheets and
 * counters from the JSON block result.login_bonus_info, and loadSerifData() adds the greetings and
 * stamp images of one sheet from login_serif.tsv. An update replaces everything, greetings
 * included, while loadSerifData() appends, so greetings are loaded after the update and once per
 * sheet and day if they are not to double.
 */
#include "data/LoginBonusInfo.h"

#include "support/PlayerDataTest.h"

#include <string>
#include <vector>

namespace {

class LoginBonusInfoTest : public PlayerDataTest {
protected:
    // Wraps the block in its outer objects, so that a test writes only the part it is about.
    void receive(const std::string& block) {
        info.updateData(parse("{\"result\": {\"login_bonus_info\": " + block + "}}"));
    }
    // Builds a JSON array of cells numbered from 1 with a count of ten times the number: cells(2)
    // has the counts 10 and 20. The numbering starts anew for each sheet, which lets a test see
    // where one sheet's cells end and the next one's begin.
    static std::string cells(int count) {
        std::string text;
        for (int day = 1; day <= count; ++day) {
            // The conditional yields a plain char pointer, so the literal after it has to be a
            // std::string for + to join them.
            text += (day > 1 ? ", " : "") + std::string("{\"number\": ") + std::to_string(day) +
                    ", \"type\": 2, \"count\": " + std::to_string(day * 10) + ", \"itemID\": 0, \"level\": 0}";
        }
        return "[" + text + "]";
    }

    LoginBonusInfo& info = LoginBonusInfo::getInstance();
};

constexpr const char* kSerifHeader =
    "id\tsheet_id\tnumber\tchara_id\ttext\tday_bonus_text1\tday_bonus_text2\tbackground_image_path\t"
    "anchor\tmulti_chara_id1\tmulti_chara_anchor1\tmulti_chara_id2\tmulti_chara_anchor2\t"
    "multi_chara_id3\tmulti_chara_anchor3\tstamp_image_path\n";

// Gives the cells in the order of kSerifHeader: the anchor is 2 and the three multi_chara pairs
// are 0, which means none. The %s and <br> marks are part of the text and are expected back
// unchanged.
std::string serifRow(int id, int sheetID, int number, const std::string& stamp) {
    return std::to_string(id) + "\t" + std::to_string(sheetID) + "\t" + std::to_string(number) +
           "\t1001\tおはよう<br>%s\tあと%s日\t%sをプレゼント\tbg_login\t2\t0\t0\t0\t0\t0\t0\t" + stamp + "\n";
}

TEST_F(LoginBonusInfoTest, SheetsKeepTheirOrderWithTheirFollowingSheet) {
    receive(R"({"data": [{"id": 7, "type": 2, "position": 3, "next_id": 8, "sheet_data": )" + cells(5) +
            R"(, "next_data": [{"id": 8, "type": 1, "position": 0, "next_id": 0, "sheet_data": )" + cells(2) +
            R"(}]}, {"id": 9, "type": 1, "position": 1, "sheet_data": )" + cells(1) +
            R"(}], "login_day": 31, "login_day_continuity": 4, "bonus_chara_id": 1005})");
    EXPECT_TRUE(info.getShowFlag());
    const auto& sheets = info.getLoginBonusData();
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(sheets[0].sheet.getLoginSheetID(), 7);
    EXPECT_EQ(sheets[0].sheet.getLoginSheetType(), 2);
    EXPECT_EQ(sheets[0].sheet.getSheetPosition(), 3);
    EXPECT_EQ(sheets[0].sheet.getNextLoginSheetID(), 8);
    ASSERT_EQ(sheets[0].sheet.getContents().size(), 5u);
    // The fifth cell has number 5 and so the count 50.
    EXPECT_EQ(sheets[0].sheet.getContents()[4].count, 50);
    EXPECT_EQ(sheets[0].nextSheet.getLoginSheetID(), 8);
    EXPECT_EQ(sheets[0].nextSheet.getContents().size(), 2u);
    EXPECT_EQ(sheets[1].sheet.getLoginSheetID(), 9);
    // Sheet 9 came without next_data. Its nextSheet is still there as an empty object, recognised
    // by ID 0 and no cells.
    EXPECT_EQ(sheets[1].nextSheet.getLoginSheetID(), 0);
    EXPECT_TRUE(sheets[1].nextSheet.getContents().empty());
    EXPECT_EQ(info.getLoginDay(), 31);
    EXPECT_EQ(info.getLoginDayContinuity(), 4);
    EXPECT_EQ(info.getBounusCharaID(), 1005);
    // The block has no coin or gem fields, and what is missing reads as 0.
    EXPECT_EQ(info.getCoin(), 0);
    EXPECT_EQ(info.getNextGemCount(), 0);
}

TEST_F(LoginBonusInfoTest, SeveralNextSheetsAccumulateTheirCellsInOne) {
    receive(R"({"data": [{"id": 1, "next_data": [{"id": 2, "type": 1, "position": 4, "next_id": 3, "sheet_data": )" +
            cells(3) + R"(}, {"id": 5, "type": 2, "position": 6, "next_id": 7, "sheet_data": )" + cells(2) +
            "}]}]}");
    // There is room for one following sheet. Each entry of next_data overwrites the ID, type,
    // position and next ID, so those of sheet 5 remain, but the cells are appended: 3 + 2 = 5.
    const LoginSheetData& next = info.getLoginBonusData()[0].nextSheet;
    EXPECT_EQ(next.getLoginSheetID(), 5);
    EXPECT_EQ(next.getLoginSheetType(), 2);
    EXPECT_EQ(next.getSheetPosition(), 6);
    EXPECT_EQ(next.getNextLoginSheetID(), 7);
    const auto contents = next.getContents();
    ASSERT_EQ(contents.size(), 5u);
    // Index 2 is the last cell of sheet 2, and index 3 is the first of sheet 5, numbered 1 again.
    EXPECT_EQ(contents[2].number, 3);
    EXPECT_EQ(contents[3].number, 1);
}

TEST_F(LoginBonusInfoTest, EveryUpdateReplacesAllAndRaisesTheFlag) {
    writeMaster("login_serif.tsv", std::string(kSerifHeader) + serifRow(1, 7, 1, "st_1"));
    receive(R"({"data": [{"id": 7, "position": 1}], "login_day": 3, "bonus_chara_id": 1005})");
    info.loadSerifData(7, 1);
    // The flag is lowered by hand, so that finding it raised below can only be the work of the
    // next update.
    info.setShowFlag(false);
    // An object without a result still counts as an update: it empties the lists, sets the numbers
    // to 0 and raises the flag.
    info.updateData(parse("{}"));
    EXPECT_TRUE(info.getShowFlag());
    EXPECT_TRUE(info.getLoginBonusData().empty());
    EXPECT_TRUE(info.getLoginSerifData().empty());
    EXPECT_TRUE(info.getStampImage().empty());
    EXPECT_EQ(info.getLoginDay(), 0);
    EXPECT_EQ(info.getBounusCharaID(), 0);
}

TEST_F(LoginBonusInfoTest, InitDropsTheSheetsButKeepsTheGreetings) {
    writeMaster("login_serif.tsv", std::string(kSerifHeader) + serifRow(1, 7, 1, "st_1"));
    receive(R"({"data": [{"id": 7, "position": 1}]})");
    info.loadSerifData(7, 1);
    info.initData();
    EXPECT_FALSE(info.getShowFlag());
    EXPECT_TRUE(info.getLoginBonusData().empty());
    // Greetings and stamps outlive initData(), so a loadSerifData() after it adds to them;
    // updateData() is what clears them.
    EXPECT_EQ(info.getLoginSerifData().size(), 1u);
    EXPECT_EQ(info.getStampImage().at(7), (std::vector<std::string>{"st_1"}));
}

TEST_F(LoginBonusInfoTest, GreetingsAndStampsAppendOnEveryCall) {
    std::string file = kSerifHeader;
    for (int day = 1; day <= 5; ++day)
        file += serifRow(100 + day, 7, day, "st_" + std::to_string(day));
    // Same number 3 but another sheet, so a load of sheet 7 must take neither its stamp nor its
    // greeting.
    file += serifRow(200, 8, 3, "other");
    writeMaster("login_serif.tsv", file);
    // The two arguments work differently. The sheet selects the stamps of all its rows, whatever
    // their number, while sheet and number together select the greeting: number 3 is the row with
    // ID 100 + 3 = 103. The second call adds the same five stamps and the same greeting again.
    info.loadSerifData(7, 3);
    info.loadSerifData(7, 3);
    EXPECT_EQ(info.getStampImage().at(7),
              (std::vector<std::string>{"st_1", "st_2", "st_3", "st_4", "st_5", "st_1", "st_2", "st_3", "st_4",
                                        "st_5"}));
    EXPECT_EQ(info.getStampImage().count(8), 0u);
    ASSERT_EQ(info.getLoginSerifData().size(), 2u);
    const LoginSerifData& serif = info.getLoginSerifData()[0];
    EXPECT_EQ(serif.getSerifID(), 103);
    EXPECT_EQ(serif.getSheetID(), 7);
    EXPECT_EQ(serif.getNumber(), 3);
    EXPECT_EQ(serif.getCharaID(), 1001);
    EXPECT_EQ(serif.getCharaAnchor(), 2);
    EXPECT_EQ(serif.getText(), "おはよう<br>%s");
    EXPECT_EQ(serif.getDayBonusText1(), "あと%s日");
    EXPECT_EQ(serif.getDayBonusText2(), "%sをプレゼント");
    EXPECT_EQ(serif.getBackImage(), "bg_login");
    EXPECT_TRUE(serif.getMultiCharaID().empty());
    EXPECT_EQ(info.getLoginSerifData()[1].getSerifID(), 103);
}

TEST_F(LoginBonusInfoTest, SerifFileReadsByColumnNameAndSkipsShortLines) {
    // The columns stand in another order than in kSerifHeader, with the ID in fourth place, so a
    // read by position would fail here. The one-cell line and the empty line give neither a stamp
    // nor a greeting.
    writeMaster("login_serif.tsv",
                "stamp_image_path\tnumber\tsheet_id\tid\tmulti_chara_id1\tmulti_chara_id2\tmulti_chara_anchor2\n"
                "st_a\t1\t4\t1\t0\t12\t0\n"
                "lonely\n"
                "\n"
                "st_b\t2\t4\t2\t13\t0\t5\n");
    info.loadSerifData(4, 1);
    info.loadSerifData(4, 2);
    EXPECT_EQ(info.getStampImage().at(4), (std::vector<std::string>{"st_a", "st_b", "st_a", "st_b"}));
    ASSERT_EQ(info.getLoginSerifData().size(), 2u);
    const LoginSerifData& first = info.getLoginSerifData()[0];
    // A multi_chara ID of 0 is left out together with its anchor, so both lists keep the same
    // length. The first row has ID 0 and then 12, which leaves only 12; its anchor cell is 0 and
    // becomes 1.
    EXPECT_EQ(first.getMultiCharaID(), (std::vector<int32_t>{12}));
    EXPECT_EQ(first.getMultiCharaAnchor(), (std::vector<int32_t>{1}));
    // Columns the file lacks read as empty, not as another column.
    EXPECT_EQ(first.getCharaID(), 0);
    EXPECT_EQ(first.getText(), "");
    EXPECT_EQ(first.getCharaAnchor(), 0);
    const LoginSerifData& second = info.getLoginSerifData()[1];
    EXPECT_EQ(second.getMultiCharaID(), (std::vector<int32_t>{13}));
    // ID 13 has no anchor column in this file and gets 1 as well. The 5 belongs to the second ID,
    // which is 0, and goes with it.
    EXPECT_EQ(second.getMultiCharaAnchor(), (std::vector<int32_t>{1}));
}

TEST_F(LoginBonusInfoTest, MissingFileOrTodayRowAddsNothing) {
    info.loadSerifData(7, 1);
    EXPECT_TRUE(info.getStampImage().empty());
    EXPECT_TRUE(info.getLoginSerifData().empty());
    writeMaster("login_serif.tsv", std::string(kSerifHeader) + serifRow(1, 7, 1, "st_1"));
    // No row has number 2, so there is no greeting, but the sheet's stamp is still collected. Its
    // size of 1 also shows that the call without a file left nothing behind.
    info.loadSerifData(7, 2);
    EXPECT_EQ(info.getStampImage().at(7).size(), 1u);
    EXPECT_TRUE(info.getLoginSerifData().empty());
}

}  // namespace
