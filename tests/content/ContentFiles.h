#pragma once

#include <fstream>
#include <sstream>
#include <string>

// The whole text of a file of the sample content or the sources; empty when it cannot be read.
inline std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}
