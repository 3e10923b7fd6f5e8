/*
 * Formats printf-style messages and hands each line to the installed sink or, without one, to
 * stderr. Both log functions go through write(), which formats first and takes the sink mutex only
 * to deliver the line.
 */
#include "engine/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {

namespace {

std::mutex& sinkMutex() {
    static std::mutex mutex;
    return mutex;
}

std::function<void(const std::string&)>& sink() {
    static std::function<void(const std::string&)> current;
    return current;
}

std::atomic<bool> gSinkInstalled{false};
std::atomic<bool> gVerbose{false};

void write(const char* format, va_list arguments) {
    va_list copy;
    va_copy(copy, arguments);
    // Measures on a copy, because vsnprintf uses up its va_list and the second pass still needs
    // the arguments.
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    // A formatting error gives a negative length; like an empty message, it still delivers an
    // empty line.
    if (length > 0) {
        std::vector<char> buffer(static_cast<size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
        line.assign(buffer.data(), static_cast<size_t>(length));
    }
    while (!line.empty() && line.back() == '\n') line.pop_back();

    std::lock_guard<std::mutex> lock(sinkMutex());
    if (sink()) {
        sink()(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

}  // namespace

void log(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    write(format, arguments);
    va_end(arguments);
}

void logDebug(const char* format, ...) {
    if (!isLogVerbose())
        return;
    va_list arguments;
    va_start(arguments, format);
    write(format, arguments);
    va_end(arguments);
}

void setLogSink(std::function<void(const std::string&)> newSink) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    sink() = std::move(newSink);
    // Mirrors the sink's state in an atomic, so isLogVerbose() can answer without taking the
    // mutex.
    gSinkInstalled = static_cast<bool>(sink());
}

bool isLogVerbose() { return gVerbose || gSinkInstalled; }

void setVerboseLog(bool verbose) { gVerbose = verbose; }

}  // namespace engine
