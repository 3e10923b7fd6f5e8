#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// What the fuzz targets share. Each target defines LLVMFuzzerTestOneInput; built with libFuzzer it
// is fuzzed, built with ReplayMain.cpp it replays its seed corpus as a test.
namespace fuzzing {

// A failed check is a fault in the code under test: the input that reached it is kept.
#define FUZZ_CHECK(condition)                                                          \
    do {                                                                               \
        if (!(condition)) {                                                            \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__,      \
                         #condition);                                                  \
            std::abort();                                                              \
        }                                                                              \
    } while (false)

inline std::string text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A folder of this process for the files a parser reads, made at first use, ending with '/',
// removed at exit. The engine's log is silenced from then on: bad input is logged every time.
const std::string& scratchFolder();
// Writes bytes to the scratch folder under name and answers the path.
std::string writeScratch(const std::string& name, const std::string& bytes);
// Starts the app's Android side once, with the engine's key-value store in the scratch folder
// and the encrypted preference store keyed.
void startAndroidSide();

}  // namespace fuzzing
