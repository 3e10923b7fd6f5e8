#pragma once

#include <string>
#include <vector>

#include "json/Json.h"

// Pack names reach the downloader's mount as file names, so only plain names pass: not empty,
// without a path separator, ".." or control characters.
namespace AssetPackName {

bool isSafe(const std::string& name);

// The strings of a JSON array that are safe pack names, in order; every other element is
// dropped and logged with where it came from.
std::vector<std::string> safeNames(const json11::Json& names, const char* origin);

}  // namespace AssetPackName
