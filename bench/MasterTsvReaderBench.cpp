/*
 * Times the loading of tab-separated master files against a bare read of the same bytes. Two
 * generated data sets back the benchmarks: one wide file of 5,000 rows for the single-file cases,
 * and 22 files shaped by a table for the combined load. Each set is written on first use into a
 * folder held by a function-local static. The reader opens files by bare name, so a benchmark has
 * to put its folder on the search path before it loads.
 */
#include "data/MasterTsvReader.h"

#include "PlainRead.h"
#include "Ratio.h"
#include "engine/FileUtils.h"
#include "support/TemporaryFolder.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kRows = 5000;
constexpr int kColumns = 60;
constexpr const char* kFileName = "bench_master.tsv";

// About 2 MB: a header of 60 names and 5,000 rows of numbers, decimals and Japanese texts.
const TemporaryFolder& benchFolder() {
    static const TemporaryFolder folder;
    // The initializer of a static runs once, so later calls skip the writing. The search path
    // below stays outside it and is set again on every call, because BM_MasterLoadVsPlainRead
    // points it at another folder.
    static const bool written = [] {
        std::string text;
        for (int column = 0; column < kColumns; ++column) {
            text += (column ? "\t" : "") + std::string("column") + std::to_string(column);
        }
        text += "\r\n";
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                if (column)
                    text += '\t';
                // Of the 60 columns, six hold text (9, 19 to 59), six hold decimals (5, 15 to 55)
                // and 48 hold integers.
                if (column % 10 == 9) {
                    text += "名前" + std::to_string(row % 100);
                } else if (column % 10 == 5) {
                    text += std::to_string(row % 7) + ".25";
                } else {
                    // The largest value is 4999 * 131 + 59 * 17 = 655872, so the modulus never
                    // cuts a number at this size and the int arithmetic cannot overflow.
                    text += std::to_string((row * 131 + column * 17) % 1000000);
                }
            }
            text += "\r\n";
        }
        folder.write(kFileName, text);
        return true;
    }();
    (void)written;
    // Every benchmark of master files has its own folder.
    engine::FileUtils::getInstance()->setSearchPaths({folder.path()});
    return folder;
}

void BM_PlainRead(benchmark::State& state) {
    // readWhole() calls open() directly and knows nothing of the search paths, so it needs the
    // full path.
    const std::string path = benchFolder().file(kFileName);
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = readWhole(path);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    // readWhole() returns an empty string when the open fails, so a size of zero marks a failed
    // run.
    if (bytes == 0)
        state.SkipWithError("the master file could not be read");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

void BM_MasterTsvReader(benchmark::State& state) {
    // Called for its effects alone: the file is written and the search path set before timing
    // starts.
    benchFolder();
    for (auto _ : state) {
        const MasterTsvReader reader = MasterTsvReader::open(kFileName);
        const std::vector<MasterTsvRow> rows = reader.getRows(2);
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_MasterTsvReader)->Unit(benchmark::kMillisecond);

// Also every cell of every row read by name, as a loader of all columns would.
void BM_MasterTsvReaderEveryCell(benchmark::State& state) {
    benchFolder();
    // The names are built ahead of the timed loop, which leaves only the lookups by name in the
    // measurement.
    std::vector<std::string> names;
    for (int column = 0; column < kColumns; ++column) {
        names.push_back("column" + std::to_string(column));
    }
    for (auto _ : state) {
        const MasterTsvReader reader = MasterTsvReader::open(kFileName);
        // The integer cells alone can add up to tens of billions, more than 32 bits hold.
        long long sum = 0;
        for (const MasterTsvRow& row : reader.getRows(2)) {
            for (const std::string& name : names)
                sum += row.getInt(name);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_MasterTsvReaderEveryCell)->Unit(benchmark::kMillisecond);

// The master files at the sizes of a full release, each read the way its loader reads it: a list
// loader reads every cell of every row by name, a loader of one record reads the key column of
// every row and the rest of the one row it wants.
struct MasterFileShape {
    const char* name;
    int rows;
    // Counts the key column too. It must not exceed the 64 names that BM_MasterLoadVsPlainRead
    // prepares; the widest file here has 30.
    int columns;
    bool oneRecord;
};

constexpr MasterFileShape kMasterFiles[] = {
    {"chara_data.tsv", 3000, 23, false},     {"chara_name.tsv", 3000, 3, false},
    {"chara_evolution.tsv", 3000, 8, false}, {"c_skill_data.tsv", 3000, 8, false},
    {"c_skill_name.tsv", 3000, 3, false},    {"s_skill_data.tsv", 3000, 10, false},
    {"s_skill_name.tsv", 3000, 3, false},    {"l_skill_data.tsv", 3000, 8, false},
    {"l_skill_name.tsv", 3000, 3, false},    {"stage_data.tsv", 5000, 30, true},
    {"stage_name.tsv", 5000, 3, false},      {"area_stage.tsv", 5000, 6, false},
    {"quest_data.tsv", 5000, 12, true},      {"stage_item2.tsv", 5000, 22, true},
    {"enemy_action.tsv", 15000, 12, true},   {"enemy_skill.tsv", 3000, 10, true},
    {"enemy_skill_name.tsv", 3000, 3, true}, {"area_data.tsv", 200, 10, false},
    {"area_name.tsv", 200, 3, false},        {"bg_data.tsv", 500, 5, true},
    {"mission_data.tsv", 1000, 10, false},   {"mission_name.tsv", 1000, 3, false},
};

// Both the header writer and the loader take their names from here, so they always agree: column 0
// is "recordID", column 7 is "column7".
std::string columnName(int column) {
    return column == 0 ? "recordID" : "column" + std::to_string(column);
}

// Numbers, decimals and, in the last column of a file of three or fewer, Japanese texts.
const TemporaryFolder& masterFolder() {
    // Unlike benchFolder(), this leaves the search path alone; the caller sets it.
    static const TemporaryFolder folder;
    static const bool written = [] {
        for (const MasterFileShape& shape : kMasterFiles) {
            std::string text;
            for (int column = 0; column < shape.columns; ++column)
                text += (column ? "\t" : "") + columnName(column);
            text += "\r\n";
            // Rows count from 1 because the number becomes the recordID. The IDs run from 1 to
            // shape.rows, so exactly one row matches shape.rows / 2.
            for (int row = 1; row <= shape.rows; ++row) {
                for (int column = 0; column < shape.columns; ++column) {
                    if (column)
                        text += '\t';
                    // The order of the cases matters: the key comes first, then the text column of
                    // a narrow file, then decimals in columns 3, 10, 17 and 24. Row 10 gives
                    // "3.25" there, since 10 % 7 is 3. loadMasterFiles() repeats the text and
                    // decimal tests to pick its getter, so change both together.
                    if (column == 0)
                        text += std::to_string(row);
                    else if (shape.columns <= 3 && column == shape.columns - 1)
                        text += "敵全体に大ダメージを与える技" + std::to_string(row % 100);
                    else if (column % 7 == 3)
                        text += std::to_string(row % 7) + ".25";
                    else
                        text += std::to_string((row * 131 + column * 17) % 100000);
                }
                text += "\r\n";
            }
            folder.write(shape.name, text);
        }
        return true;
    }();
    (void)written;
    return folder;
}

__attribute__((noipa)) size_t readMasterFilesPlainly(const std::vector<std::string>& paths) {
    size_t bytes = 0;
    for (const std::string& path : paths)
        bytes += readWhole(path).size();
    return bytes;
}

// Adds every value it reads into one sum, which the caller hands to DoNotOptimize so that the work
// counts as used.
__attribute__((noipa)) long long loadMasterFiles(const std::vector<std::string>& columnNames) {
    long long sum = 0;
    for (const MasterFileShape& shape : kMasterFiles) {
        const MasterTsvReader reader = MasterTsvReader::open(shape.name);
        const int wanted = shape.rows / 2;
        for (const MasterTsvRow& row : reader.getRows(2)) {
            // There is no early exit after the match: the key of every remaining row is still
            // read. For "enemy_action.tsv" that is 15,000 keys for the one record 7500.
            if (shape.oneRecord && row.getInt("recordID") != wanted)
                continue;
            for (int column = 0; column < shape.columns; ++column) {
                if (shape.columns <= 3 && column == shape.columns - 1)
                    sum += static_cast<long long>(row.getString(columnNames[column]).size());
                else if (column % 7 == 3)
                    sum += static_cast<long long>(row.getFloat(columnNames[column]));
                else
                    sum += row.getInt(columnNames[column]);
            }
        }
    }
    return sum;
}

// Every master file loaded beside one read() of the same files.
void BM_MasterLoadVsPlainRead(benchmark::State& state) {
    const TemporaryFolder& folder = masterFolder();
    engine::FileUtils::getInstance()->setSearchPaths({folder.path()});
    std::vector<std::string> paths;
    for (const MasterFileShape& shape : kMasterFiles)
        paths.push_back(folder.file(shape.name));
    std::vector<std::string> columnNames;
    for (int column = 0; column < 64; ++column)
        columnNames.push_back(columnName(column));
    size_t bytes = 0;
    // The plain read is the baseline and goes first, so the ratio tells how many times longer the
    // full load takes than reading the bytes.
    reportRatio(
        state, [&] { bytes = readMasterFilesPlainly(paths); },
        [&] { benchmark::DoNotOptimize(loadMasterFiles(columnNames)); });
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_MasterLoadVsPlainRead)->Unit(benchmark::kMillisecond);

}  // namespace
