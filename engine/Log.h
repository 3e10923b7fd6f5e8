#pragma once

#include <functional>
#include <string>

namespace engine {

// The engine's printf-style log. Lines go to stderr, or to a capture sink that tests install.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A developer's trace line (values, request banners): it reaches a listening sink, as every
// line does, but stderr only once setVerboseLog(true) asks for it.
void logDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Replaces the sink that receives every formatted line (without a trailing newline);
// an empty function restores stderr. Thread-safe: lines reach the sink one at a time.
// NOTE: the sink runs under the log's lock, so it must neither log nor replace the sink.
void setLogSink(std::function<void(const std::string& line)> sink);

// Whether trace lines and lines that dump whole data blocks are wanted: while a sink listens, or
// once setVerboseLog(true) asks for them on stderr. Callers test it before they format such a block.
bool isLogVerbose();
void setVerboseLog(bool verbose);

}  // namespace engine
