#pragma once

#include <string>
#include <utility>
#include <vector>

// A ustar archive of the members (name, content), each of the given member type ('0' a regular
// file), as an asset pack is served.
std::string makeTar(const std::vector<std::pair<std::string, std::string>>& members,
                    char type = '0');
