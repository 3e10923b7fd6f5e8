#pragma once

#include <string>

namespace engine {

// Writing files so that a crash or a power loss leaves either the old content or the new, and
// reading them with the reason of a failure. Every function answers false (or an errno value)
// on failure and says why in error.
namespace DurableFile {

// Reads the whole file into bytes. Answers 0, or the errno value of the failure (ENOENT when
// there is no such file).
int read(const std::string& path, std::string& bytes);

// Writes bytes to a temporary file beside path, syncs it, renames it over path and syncs the
// folder, so that path holds either its old content or all of bytes. On failure path is
// untouched and no temporary file is left.
bool replace(const std::string& path, const std::string& bytes, std::string& error);

// Flushes a file's content (or a folder's entries) to the disk.
bool sync(const std::string& path, std::string& error);

}  // namespace DurableFile

}  // namespace engine
