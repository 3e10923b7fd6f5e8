#pragma once

#include <zlib.h>

#include <string>

// A raw deflate stream (no zlib or gzip header) of the bytes, as the game server sends them.
std::string rawDeflate(const std::string& bytes, int level = Z_DEFAULT_COMPRESSION);
