#include "data/MasterTsvReader.h"

#include "MasterTableTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace {

using Cells = std::vector<std::string>;

class MasterTsvReaderTest : public MasterTableTest {
protected:
    MasterTsvReader read(const std::string& bytes) {
        writeFile("test_data.tsv", bytes);
        return MasterTsvReader::open("test_data.tsv");
    }
    static std::vector<Cells> cellsOf(const MasterTsvReader& reader, size_t minimumCells) {
        std::vector<Cells> rows;
        for (const MasterTsvRow& row : reader.getRows(minimumCells))
            rows.push_back(row.getCells());
        return rows;
    }
};

TEST_F(MasterTsvReaderTest, ReadsRowsOfTheFileInOrder) {
    const struct {
        const char* name;
        std::string bytes;
        size_t minimumCells;
        std::vector<Cells> rows;
    } cases[] = {
        {"Plain", "id\tname\n1\ta\n2\tb\n", 2, {{"1", "a"}, {"2", "b"}}},
        {"CrLf", "id\tname\r\n1\ta\r\n2\tb\r\n", 2, {{"1", "a"}, {"2", "b"}}},
        {"LastLineWithoutFeed", "id\tname\n1\ta\n2\tb", 2, {{"1", "a"}, {"2", "b"}}},
        {"HeaderOnly", "id\tname\n", 2, {}},
        {"Empty", "", 0, {}},
        {"BlankLinePassedOver", "id\tname\n1\ta\n \t \n2\tb\n", 0, {{"1", "a"}, {}, {"2", "b"}}},
        {"OneCellPassedOverAtTwo", "id\tname\n1\n2\tb\n", 2, {{"2", "b"}}},
        {"OneCellReadAtZero", "id\tname\n1\n2\tb\n", 0, {{"1"}, {"2", "b"}}},
        {"EmptyInnerCellKept", "a\tb\tc\n1\t\t3\n", 2, {{"1", "", "3"}}},
        {"LeadingTabShiftsLeft", "a\tb\tc\n\t7\tabc\n", 2, {{"7", "abc"}}},
        {"TrailingTabsVanish", "a\tb\tc\td\n1\t2\t\t\n", 2, {{"1", "2"}}},
        {"InnerBlanksOfCellsStay", "a\tb\n x \t y\n", 2, {{"x ", " y"}}},
        {"JapaneseTextAsItIs", "id\tname\n1\t炎の剣士\n", 2, {{"1", "炎の剣士"}}},
        // Rows are scanned eight bytes at a time: tabs close together, cells across those
        // eight-byte steps, and bytes next to a TAB's value (backspace, wide characters).
        {"ManyTabsInEightBytes", "a\tb\tc\td\te\n1\t2\t\t4\t5\n", 2, {{"1", "2", "", "4", "5"}}},
        {"LongCellsAcrossSteps",
         "a\tb\tc\n0123456789\t\tabcdefghijklmnopq\n",
         2,
         {{"0123456789", "", "abcdefghijklmnopq"}}},
        {"BytesBesideTabValue", "a\tb\tc\n\b\t\b\b\t名\b\n", 2, {{"\b", "\b\b", "名\b"}}},
        // And sixteen at a time: TABs on both sides of a step, a last line that ends at the file's
        // end inside a step, blanks and TABs trimmed off a line that spans steps.
        {"TabsBesideSixteenByteSteps",
         "a\tb\tc\n0123456789abcde\t\t0123456789abcd\tx\n",
         2,
         {{"0123456789abcde", "", "0123456789abcd", "x"}}},
        {"LongLastLineWithoutFeed",
         "a\tb\n0123456789abcdefghij\t0123456789abcdefghij",
         2,
         {{"0123456789abcdefghij", "0123456789abcdefghij"}}},
        {"BlanksAndTabsTrimmedAcrossSteps",
         "a\tb\n \t \t\t \t0123456789abcdef\t1\t \t\t \r\n",
         2,
         {{"0123456789abcdef", "1"}}},
    };
    for (const auto& c : cases) {
        const MasterTsvReader reader = read(c.bytes);
        EXPECT_EQ(cellsOf(reader, c.minimumCells), c.rows) << c.name;
    }
}

// Lines are found 64 bytes at a time, a few thousand bytes at a stretch: lines of every length
// from none to some hundreds of bytes put their ends at every place of those steps, with LF or
// CRLF, the last line with or without its end.
TEST_F(MasterTsvReaderTest, LinesOfEveryLengthAcrossTheScanSteps) {
    for (const std::string end : {"\n", "\r\n"}) {
        for (const bool lastEnded : {true, false}) {
            std::string file = "id\ttext" + end;
            std::vector<Cells> expected;
            for (int row = 0; row < 400; ++row) {
                const std::string text(static_cast<size_t>(row * 7 % 211), 'a' + row % 26);
                Cells cells{std::to_string(row)};
                if (!text.empty())
                    cells.push_back(text);
                file += cells[0] + (text.empty() ? "" : "\t" + text);
                if (row % 9 == 4) {
                    // A blank line between rows.
                    file += end;
                    expected.push_back(cells);
                    cells = {};
                }
                file += end;
                expected.push_back(cells);
            }
            if (!lastEnded)
                file.resize(file.size() - end.size());
            SCOPED_TRACE(std::to_string(end.size()) + (lastEnded ? " ended" : " not ended"));
            ASSERT_GT(file.size(), 3 * 4096u);
            EXPECT_EQ(cellsOf(read(file), 0), expected);
        }
    }
}

// A row's first cell is read without splitting the row, any other splits it: whichever cell is
// read first, the cells agree with the split row's.
TEST_F(MasterTsvReaderTest, FirstReadOfARowAgreesWithItsSplitCells) {
    const std::string file =
        "a\tb\tc\td\n1\t\t3\n\t7\tx\n1\t2\t\t\n x \t y\n\n5\n\b\t0123456789\t\t名前の長いセル\n"
        "last\t\tcell";
    const std::vector<Cells> split = cellsOf(read(file), 0);
    const struct {
        const char* name;
        size_t position;
    } columns[] = {{"a", 0}, {"b", 1}, {"c", 2}, {"d", 3}, {"unknown", 0}};
    for (const auto& column : columns) {
        const MasterTsvReader reader = read(file);
        const std::vector<MasterTsvRow> rows = reader.getRows(0);
        ASSERT_EQ(rows.size(), split.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            const std::string expected =
                column.position < split[i].size() ? split[i][column.position] : "";
            EXPECT_EQ(rows[i].getString(column.name), expected) << column.name << " row " << i;
            EXPECT_EQ(rows[i].getString(column.name), expected) << column.name << " row " << i;
            EXPECT_EQ(rows[i].getCells(), split[i]) << column.name << " row " << i;
        }
    }
}

// Once a second row is read whole, the rows after it are split at once; rows wider and longer
// than the header still read every cell, in any order.
TEST_F(MasterTsvReaderTest, RowsWiderThanTheHeaderSplitWhole) {
    std::string file = "a\tb\n";
    std::vector<Cells> expected;
    for (int row = 0; row < 40; ++row) {
        Cells cells;
        for (int cell = 0; cell <= row % 13 * 5; ++cell)
            cells.push_back(std::string(static_cast<size_t>(cell % 7), 'x') + std::to_string(row));
        for (size_t cell = 0; cell < cells.size(); ++cell)
            file += (cell ? "\t" : "") + cells[cell];
        file += "\n";
        expected.push_back(cells);
    }
    const MasterTsvReader reader = read(file);
    const std::vector<MasterTsvRow> rows = reader.getRows(0);
    ASSERT_EQ(rows.size(), expected.size());
    EXPECT_EQ(rows[5].getString("a"), expected[5][0]);
    EXPECT_EQ(rows[5].getCells(), expected[5]);
    EXPECT_EQ(rows[3].getCells(), expected[3]);
    for (size_t row = rows.size(); row-- > 0;) {
        EXPECT_EQ(rows[row].getCells(), expected[row]) << "row " << row;
        EXPECT_EQ(rows[row].getString("b"), expected[row].size() > 1 ? expected[row][1] : "")
            << "row " << row;
    }
}

// A reader takes over the buffers of the one closed before it: a smaller file after a larger one,
// a larger one after it, and a reader opened while another is open, read only their own rows.
TEST_F(MasterTsvReaderTest, BuffersLeftByAnEarlierReaderHoldNothingOfItsFile) {
    std::string large = "id\tname\tlevel\n";
    for (int row = 1; row <= 300; ++row)
        large += std::to_string(row) + "\tname" + std::to_string(row) + "\t" + std::to_string(row * 2) + "\n";
    writeFile("large.tsv", large);
    writeFile("small.tsv", "key\ttext\n7\tseven");
    {
        const MasterTsvReader reader = MasterTsvReader::open("large.tsv");
        const std::vector<MasterTsvRow> rows = reader.getRows(2);
        ASSERT_EQ(rows.size(), 300u);
        EXPECT_EQ(rows[299].getCells(), (Cells{"300", "name300", "600"}));
    }
    {
        const MasterTsvReader reader = MasterTsvReader::open("small.tsv");
        EXPECT_FALSE(reader.hasColumn("name"));
        EXPECT_EQ(cellsOf(reader, 0), (std::vector<Cells>{{"7", "seven"}}));
        EXPECT_EQ(reader.getRows(0).at(0).getString("text"), "seven");
        // Opened while the small file's reader is open.
        const MasterTsvReader inner = MasterTsvReader::open("large.tsv");
        EXPECT_EQ(inner.getRows(2).at(41).getString("level"), "84");
        EXPECT_EQ(reader.getRows(0).at(0).getCells(), (Cells{"7", "seven"}));
    }
    const MasterTsvReader again = MasterTsvReader::open("large.tsv");
    const std::vector<MasterTsvRow> rows = again.getRows(2);
    ASSERT_EQ(rows.size(), 300u);
    for (size_t row = 0; row < rows.size(); ++row)
        EXPECT_EQ(rows[row].getInt("level"), static_cast<int>(row + 1) * 2) << row;
}

TEST_F(MasterTsvReaderTest, MissingFileReadsAsEmpty) {
    const MasterTsvReader reader = MasterTsvReader::open("no_such.tsv");
    EXPECT_TRUE(reader.getColumns().empty());
    EXPECT_TRUE(reader.getRows(0).empty());
    EXPECT_FALSE(reader.hasColumn("id"));
}

TEST_F(MasterTsvReaderTest, HeaderNamesTheColumns) {
    const MasterTsvReader reader = read(" id\tname\tid\tlast \r\n1\tx\t2\ty\n");
    EXPECT_TRUE(reader.hasColumn("id"));
    EXPECT_TRUE(reader.hasColumn("last"));
    EXPECT_FALSE(reader.hasColumn(" id"));
    const std::vector<MasterTsvRow> rows = reader.getRows(2);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].getString("id"), "2");  // a repeated name keeps its later position
    EXPECT_EQ(rows[0].getString("last"), "y");
}

TEST_F(MasterTsvReaderTest, UnknownColumnReadsTheFirstColumn) {
    const MasterTsvReader reader = read("missionID\ttitle\n42\tクリア\n");
    const MasterTsvRow row = reader.getRows(2).at(0);
    EXPECT_EQ(row.getString("missionIDd"), "42");
    EXPECT_EQ(row.getInt("missionIDd"), 42);
    EXPECT_FALSE(row.hasColumn("missionIDd"));
    EXPECT_FALSE(reader.hasColumn("missionIDd"));
}

TEST_F(MasterTsvReaderTest, ShortRowReadsMissingCellsAsEmpty) {
    const MasterTsvReader reader = read("a\tb\tc\td\n1\t2\t\t\n");
    const MasterTsvRow row = reader.getRows(2).at(0);
    EXPECT_EQ(row.getCellCount(), 2u);
    EXPECT_EQ(row.getString("c"), "");
    EXPECT_EQ(row.getString("d"), "");
    EXPECT_EQ(row.getInt("d"), 0);
    EXPECT_EQ(row.getFloat("d"), 0.0f);
    EXPECT_EQ(row.getCell(7), "");
}

TEST_F(MasterTsvReaderTest, RowOfNoCellsReadsEmptyEverywhere) {
    const MasterTsvReader reader = read("a\tb\n\n");
    const MasterTsvRow row = reader.getRows(0).at(0);
    EXPECT_EQ(row.getString("a"), "");
    EXPECT_EQ(row.getString("unknown"), "");
    EXPECT_EQ(row.getInt("b"), 0);
}

TEST_F(MasterTsvReaderTest, CellsConvertLikeAtoiAndAtof) {
    const struct {
        const char* cell;
        int32_t integer;
        float decimal;
    } cases[] = {
        {"12", 12, 12.0f},
        {" 12", 12, 12.0f},
        {"12abc", 12, 12.0f},
        {"1.9", 1, 1.9f},
        {"-3", -3, -3.0f},
        {"+4", 4, 4.0f},
        {"abc", 0, 0.0f},
        {"", 0, 0.0f},
        {"0.25", 0, 0.25f},
        {"-0.5", 0, -0.5f},
        {"1e3", 1, 1000.0f},
        {"- 3", 0, 0.0f},
        {"0", 0, 0.0f},
        {"007", 7, 7.0f},
        {"999999999", 999999999, 999999999.0f},
        {"1000000000", 1000000000, 1000000000.0f},
        {"2147483648", INT32_MAX, 2147483648.0f},
        {"2147483647", 2147483647, 2147483647.0f},
        {"-2147483648", INT32_MIN, -2147483648.0f},
        {"99999999999", INT32_MAX, 99999999999.0f},  // held in range rather than wrapped
        {"-99999999999", INT32_MIN, -99999999999.0f},
        {".5", 0, 0.5f},
        {" +2.5x", 2, 2.5f},
        {"+-3", 0, 0.0f},
        {"-.", 0, 0.0f},
        {"0.1", 0, 0.1f},
        {"16777217", 16777217, 16777216.0f},
        {"0x10", 0, 16.0f},
        {"1e-40", 1, 1e-40f},
        {"1e40", 1, std::numeric_limits<float>::infinity()},
        {"-inf", 0, -std::numeric_limits<float>::infinity()},
    };
    std::string file = "id\tvalue\n";
    for (const auto& c : cases)
        file += std::string("x\t") + c.cell + "\tend\n";
    const MasterTsvReader reader = read(file);
    const std::vector<MasterTsvRow> rows = reader.getRows(2);
    ASSERT_EQ(rows.size(), std::size(cases));
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].getInt("value"), cases[i].integer) << cases[i].cell;
        EXPECT_FLOAT_EQ(rows[i].getFloat("value"), cases[i].decimal) << cases[i].cell;
        EXPECT_EQ(rows[i].getString("value"), cases[i].cell);
    }
}

// Integers of up to eight digits and short decimals are read at once; every cell reads as
// textToInt and strtof read it, inside a row and as the last bytes of the file.
TEST_F(MasterTsvReaderTest, NumbersReadAtOnceAgreeWithTheGeneralReading) {
    std::vector<std::string> cells;
    for (const std::string digits :
         {"0", "7", "42", "305", "1234", "00012", "987654", "1000000", "12345678", "99999999",
          "123456789", "2147483647", "12345678901"}) {
        for (const std::string before : {"", "-", "+", " "}) {
            for (const std::string after : {"", "/", ":", "x", " ", "\xff", "0"})
                cells.push_back(before + digits + after);
        }
        // The point at every place of the digits.
        for (size_t point = 0; point <= digits.size(); ++point) {
            const std::string decimal = digits.substr(0, point) + "." + digits.substr(point);
            cells.push_back(decimal);
            cells.push_back("-" + decimal);
            cells.push_back(decimal + "5");
        }
    }
    for (const std::string cell : {"0.1", "0.3", "3.25", "16777217", "1677721.7", "9999999.", "-0",
                                   "-0.0", "1..2", "1.2.3", "-", ".", "", "\xb0", ":"})
        cells.push_back(cell);
    for (const bool last : {false, true}) {
        for (const std::string& cell : cells) {
            const MasterTsvReader reader = read("id\tvalue\n1\t" + cell + (last ? "" : "\tend\n"));
            const MasterTsvRow row = reader.getRows(0).at(0);
            const float decimal = std::strtof(cell.c_str(), nullptr);
            EXPECT_EQ(row.getInt("value"), engine::textToInt(cell)) << '"' << cell << '"';
            EXPECT_EQ(row.getFloat("value"), decimal) << '"' << cell << '"';
            EXPECT_EQ(std::signbit(row.getFloat("value")), std::signbit(decimal)) << cell;
        }
    }
}

TEST_F(MasterTsvReaderTest, RowGivesTheColumnMapAndCellsForLoadersThatTakeThem) {
    const MasterTsvReader reader = read("charaID\telement\trarity\n21\t3\t5\n");
    const MasterTsvRow row = reader.getRows(2).at(0);
    const std::map<std::string, int>& columns = row.getColumns();
    const Cells cells = row.getCells();
    EXPECT_EQ(cells.at(columns.at("rarity")), "5");
    EXPECT_EQ(cells.at(columns.at("charaID")), "21");
    EXPECT_EQ(row.getCell(1), "3");
}

}  // namespace
