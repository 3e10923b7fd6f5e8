#include "engine/FileUtils.h"

#include "Ratio.h"
#include "support/TemporaryFolder.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr const char* kFileName = "bench_bytes.bin";
constexpr size_t kFileBytes = 2 << 20;
constexpr size_t kPage = 4096;
constexpr size_t kPadding = 16;

// A master file's size of bytes, in a folder of its own.
const TemporaryFolder& bytesFolder() {
    static const TemporaryFolder folder;
    static const bool written = [] {
        folder.write(kFileName, std::string(kFileBytes, 'x'));
        return true;
    }();
    (void)written;
    engine::FileUtils::getInstance()->setSearchPaths({folder.path()});
    return folder;
}

// One read() after another of the whole file into destination.
__attribute__((noipa)) size_t readInto(const std::string& path, char* destination) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    size_t done = 0;
    while (fd >= 0 && done < kFileBytes) {
        const ssize_t got = ::read(fd, destination + done, kFileBytes - done);
        if (got <= 0)
            break;
        done += static_cast<size_t>(got);
    }
    if (fd >= 0)
        ::close(fd);
    return done;
}

__attribute__((noipa)) size_t readBytes(engine::FileUtils::Bytes& bytes) {
    bytes = engine::FileUtils::getInstance()->getBytesFromFile(kFileName, kPadding,
                                                               std::move(bytes));
    return bytes.size;
}

// The file read by getBytesFromFile into the buffer it keeps between readers, beside read() into
// a buffer the argument's bytes past a page boundary: 0 is the floor (a ratio of 1 loses
// nothing), 16 where malloc starts a buffer it maps (the ratio shows what the alignment saves).
void BM_FileBytesVsReadAtAnOffset(benchmark::State& state) {
    const std::string path = bytesFolder().file(kFileName);
    const size_t offset = static_cast<size_t>(state.range(0));
    std::unique_ptr<char, decltype(&std::free)> page(
        static_cast<char*>(std::aligned_alloc(kPage, kFileBytes + kPage)), &std::free);
    engine::FileUtils::Bytes bytes;
    size_t baselineBytes = 0;
    size_t subjectBytes = 0;
    reportRatio(
        state, [&] { baselineBytes = readInto(path, page.get() + offset); },
        [&] { subjectBytes = readBytes(bytes); });
    if (baselineBytes != kFileBytes || subjectBytes != kFileBytes)
        state.SkipWithError("the file could not be read");
}
BENCHMARK(BM_FileBytesVsReadAtAnOffset)->Arg(0)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace
