#include "data/MasterTsvReader.h"

#include "engine/FileUtils.h"
#include "support/TemporaryFolder.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace {

constexpr int kRows = 5000;
constexpr int kColumns = 60;
constexpr const char* kFileName = "bench_master.tsv";

// About 2 MB: a header of 60 names and 5,000 rows of numbers, decimals and Japanese texts.
const TemporaryFolder& benchFolder() {
    static const TemporaryFolder folder;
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
                if (column % 10 == 9) {
                    text += "名前" + std::to_string(row % 100);
                } else if (column % 10 == 5) {
                    text += std::to_string(row % 7) + ".25";
                } else {
                    text += std::to_string((row * 131 + column * 17) % 1000000);
                }
            }
            text += "\r\n";
        }
        folder.write(kFileName, text);
        engine::FileUtils::getInstance()->setSearchPaths({folder.path()});
        return true;
    }();
    (void)written;
    return folder;
}

// The floor under the reader: the file's bytes read with one read() into a buffer of its size.
std::string readWhole(const std::string& path) {
    std::string bytes;
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return bytes;
    struct stat info {};
    if (::fstat(fd, &info) == 0)
        bytes.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got <= 0)
            break;
        done += static_cast<size_t>(got);
    }
    ::close(fd);
    bytes.resize(done);
    return bytes;
}

void BM_PlainRead(benchmark::State& state) {
    const std::string path = benchFolder().file(kFileName);
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = readWhole(path);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    if (bytes == 0)
        state.SkipWithError("the master file could not be read");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

void BM_MasterTsvReader(benchmark::State& state) {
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
    std::vector<std::string> names;
    for (int column = 0; column < kColumns; ++column) {
        names.push_back("column" + std::to_string(column));
    }
    for (auto _ : state) {
        const MasterTsvReader reader = MasterTsvReader::open(kFileName);
        long long sum = 0;
        for (const MasterTsvRow& row : reader.getRows(2)) {
            for (const std::string& name : names)
                sum += row.getInt(name);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_MasterTsvReaderEveryCell)->Unit(benchmark::kMillisecond);

}  // namespace
